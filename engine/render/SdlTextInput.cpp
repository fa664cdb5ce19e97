/*
 * Routes SDL text and key events into the world's text input, and switches SDL's own text input to
 * follow the focus. While no field is active, key presses of letters go to the world's shortcut
 * keys instead. Events answered with false are left for the caller to handle.
 */
#include "engine/render/SdlTextInput.h"

#include <SDL2/SDL.h>

#include "engine/World.h"
#include "engine/input/Keys.h"
#include "engine/input/TextInput.h"

namespace engine::render {

bool SdlTextInput::Handle(const SDL_Event& e, World& world) {
  input::TextInput& text = input::TextInput::Of(world);
  World::Scope scope(world);
  switch (e.type) {
    case SDL_TEXTINPUT:
      text.Text(e.text.text);
      return true;
    case SDL_TEXTEDITING:
      text.Composition(e.edit.text, e.edit.start);
      return true;
    case SDL_KEYDOWN: {
      if (!text.Active()) {
        // Letters are the game's shortcuts while no field takes text.
        const SDL_Keycode key = e.key.keysym.sym;
        // SDL's letter codes are consecutive, so SDLK_c gives 'a' + 2 = 'c'. Repeats of a held key
        // are left out, so one press is one shortcut.
        if (!e.key.repeat && key >= SDLK_a && key <= SDLK_z) {
          input::Keys::Of(world).KeyDown(static_cast<char>('a' + (key - SDLK_a)));
          return true;
        }
        return false;
      }
      using K = input::EditKey;
      switch (e.key.keysym.sym) {
        case SDLK_BACKSPACE:
          text.Key(K::Backspace);
          return true;
        case SDLK_DELETE:
          text.Key(K::Delete);
          return true;
        case SDLK_LEFT:
          text.Key(K::Left);
          return true;
        case SDLK_RIGHT:
          text.Key(K::Right);
          return true;
        case SDLK_HOME:
          text.Key(K::Home);
          return true;
        case SDLK_END:
          text.Key(K::End);
          return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
          text.Key(K::Submit);
          return true;
        case SDLK_ESCAPE:
          text.Key(K::Cancel);
          return true;
        case SDLK_v:
          // A plain V is not handled here, since its letter comes separately as SDL_TEXTINPUT.
          if ((e.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
            if (char* clip = SDL_GetClipboardText()) {
              text.Text(clip);
              // The clipboard text is a copy that SDL allocated for the caller, so it is released
              // with SDL_free.
              SDL_free(clip);
            }
            return true;
          }
          return false;
        default:
          return false;
      }
    }
    default:
      return false;
  }
}

void SdlTextInput::Sync(World& world) {
  const bool want = input::TextInput::Of(world).Active();
  // SDL may start with text input already on, so the first call has to set the state even when it
  // equals the initial `_active`.
  if (_synced && want == _active) return;
  _synced = true;
  _active = want;
  if (want) {
    Rect r = input::TextInput::Of(world).CaretRect();
    SDL_Rect rect{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                  static_cast<int>(r.height)};
    // Set before the start, so that an input method knows the caret's place when it opens.
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

}  // namespace engine::render
