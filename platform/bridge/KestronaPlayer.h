/* The embedding API of the player: how a host hands texts to a player and receives its texts.
 * Every function must be called on the thread that runs the player's frames. A text handed in is
 * copied and reaches the player in its next frame. Several players may live in one process; each
 * has an id, and the forms without an id address the default player (the first one alive). */
#ifndef KESTRONA_PLAYER_H
#define KESTRONA_PLAYER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t kestrona_player_id;
/* Receives one text from the player; `text` is valid only during the call. */
typedef void (*kestrona_host_receiver)(void* context, const char* text);

enum { KESTRONA_OK = 0, KESTRONA_NO_PLAYER = -1, KESTRONA_BAD_ARGUMENT = -2 };

/* A text of the request protocol for the player. */
int kestrona_player_deliver(kestrona_player_id player, const char* text);
/* A text for a named receiver of the player (for example "NativeMessageReceiver",
 * "OnReceiveMessage"). */
int kestrona_player_send_message(kestrona_player_id player, const char* object, const char* method,
                                 const char* text);
/* Installs the callback that receives the player's texts; a null receiver removes it. */
int kestrona_player_set_host_receiver(kestrona_player_id player, kestrona_host_receiver receiver,
                                      void* context);

/* The default player's id, 0 when no player is alive. */
kestrona_player_id kestrona_default_player(void);
int kestrona_deliver(const char* text);
int kestrona_send_message(const char* object, const char* method, const char* text);
/* Also valid before the player exists: the receiver is then installed on the first player. */
int kestrona_set_host_receiver(kestrona_host_receiver receiver, void* context);

#ifdef __cplusplus
}
#endif

#endif
