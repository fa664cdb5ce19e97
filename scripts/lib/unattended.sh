# Sourced by scripts/run and scripts/soak: the command-line rules with which a headless seat of
# a game plays unattended (the owner starts a short game; some games need every seat to act).
#   unattended_rules GAME SEAT [PLAYERS [versus]]   prints the player's --rules option, or nothing
unattended_rules() {
  local app="$1" seat="$2" players="${3:-2}" versus="${4:-}"
  case "$app" in
    # Twelve cards, and every seat takes its own turns.
    memory_game) echo "--rules 12,1" ;;
    # The word chain: two turns a player, and every seat draws and names its pictures.
    loomlet) echo "--rules 2,1" ;;
    # Speed: the owner starts with the first pile count and every seat plays its cards.
    speed) echo "--rules 2" ;;
    # The voting game: the owner starts, every seat votes for the member after itself.
    quorvel) echo "--rules 1,1" ;;
    # The tank prototype: every window picks a layout (the first value: the duel for two, two
    # tanks of two for four), presses ready and plays on with the pad and the fire button.
    tank) if [ "$players" -ge 4 ]; then echo "--rules 1,1"; else echo "--rules 3,1"; fi ;;
    # The drawing quiz: every seat picks, draws, answers and confirms by itself.
    drawing_quiz) echo "--rules 1" ;;
    # The brawler: every seat presses the buttons it is shown and fires its limbs, its shots
    # drawn from its seat number; a versus match is to two points, with plays of 20 s.
    martial) if [ -n "$versus" ]; then echo "--rules $seat,2,20"; else echo "--rules $seat"; fi ;;
    # The barrel game: the owner starts the normal mode, every seat stabs on its own turn.
    zorbek) echo "--rules 6" ;;
    # The work timer: one-minute work and rest phases.
    work_timer) [ "$seat" -eq 1 ] && echo "--rules 1,1" ;;
    # The buzzer quiz and the rest: five questions, three points win.
    *) [ "$seat" -eq 1 ] && echo "--rules 5,3" ;;
  esac
  return 0
}
