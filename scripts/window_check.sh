#!/usr/bin/env bash
# The author's tools and the window's own keys, tried as a person tries them: the game runs in a
# real window under Xvfb, with a window manager, driven by real X keys and pointer (xdotool).
# Every step saves pictures of the X screen into BUILD/window_check/ for a person to look at,
# and checks what it can without looking: the dump a window run writes when it is closed, the
# window's size, colours on the screen, the game's log. Exits non-zero when a check fails.
#
#   scripts/window_check.sh [STEP...]   steps: inspector physics frames fullscreen reload record headless
#
# BUILD (default build) is the build folder. Needs `scripts/deps.sh window`; make window-check
# installs it and builds first.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=$(cd "${BUILD:-$ROOT/build}" && pwd)
OUT=$BUILD/window_check
GAME=$BUILD/ropeworks
SCREEN_W=1600 SCREEN_H=900  # the X screen; windows start smaller, so fullscreen shows
ALL_STEPS=(inspector physics frames fullscreen reload record headless)

# Outside: start a private X server and come back in under it.
if [[ -z "${RW_WINDOW_CHECK_X:-}" ]]; then
  [[ -x "$GAME" ]] || { echo "window check: no game at $GAME (make build first)" >&2; exit 2; }
  rm -rf "$OUT"
  mkdir -p "$OUT"
  exec xvfb-run -a -s "-screen 0 ${SCREEN_W}x${SCREEN_H}x24 -nolisten tcp" env RW_WINDOW_CHECK_X=1 "$0" "$@"
fi

export SDL_AUDIODRIVER=dummy  # no sound card here; the mixer plays all the same
failures=0
PID="" WIN=""
# A step that stops halfway leaves no game behind (the X server goes with xvfb-run).
trap '[[ -z "$PID" ]] || kill "$PID" 2>/dev/null || true' EXIT

say() { echo "window check: $*"; }
check() {  # WHAT COMMAND...: one check, passed or failed
  local what=$1
  shift
  if "$@"; then echo "  ok   $what"; else echo "  FAIL $what"; failures=$((failures + 1)); fi
}

# ---- the X screen -------------------------------------------------------------------------

shot() {  # NAME: the whole X screen as OUT/NAME.png, a frame or two after the last input
  sleep 0.3
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng >"$OUT/$1.png"
}

# The game window on the X screen: "x y width height" (xwininfo: xdotool counts the window
# manager's frame twice).
window_box() {
  xwininfo -id "$WIN" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /^ *Width/ { w = $NF } /^ *Height/ { h = $NF } END { print x, y, w, h }'
}
window_size() { window_box | awk '{ print $3 "x" $4 }'; }

pixel() {  # X Y: the colour at that point of the game window, "r g b" (read off the screen, as shown)
  local wx wy _
  read -r wx wy _ < <(window_box)
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmdepth 255 | pnmcut -left $((wx + $1)) -top $((wy + $2)) -width 1 -height 1 |
    pnmtopnm -plain | tail -n +4 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//'
}

# ---- input, with the timing of a person's hand: every press lasts several frames ----------

at() { xdotool mousemove --window "$WIN" "${1%.*}" "${2%.*}"; }
click() { at "$1" "$2"; xdotool mousedown 1; sleep 0.08; xdotool mouseup 1; sleep 0.2; }
ctrl_click() { at "$1" "$2"; xdotool keydown ctrl mousedown 1; sleep 0.08; xdotool mouseup 1 keyup ctrl; sleep 0.2; }
key() { xdotool keydown "$1"; sleep 0.1; xdotool keyup "$1"; sleep 0.2; }
alt_enter() { xdotool keydown alt keydown Return; sleep 0.1; xdotool keyup Return keyup alt; sleep 0.2; }
type_text() { xdotool type --delay 60 -- "$1"; sleep 0.1; }

drag() {  # X1 Y1 X2 Y2 [STEPS]: press, move in STEPS steps a couple of frames apart, let go
  local x1=${1%.*} y1=${2%.*} x2=${3%.*} y2=${4%.*} steps=${5:-12} i
  at "$x1" "$y1"
  xdotool mousedown 1
  sleep 0.1
  for ((i = 1; i <= steps; i++)); do
    at $((x1 + (x2 - x1) * i / steps)) $((y1 + (y2 - y1) * i / steps))
    sleep 0.035
  done
  sleep 0.1
  xdotool mouseup 1
  sleep 0.2
}

# ---- the game ------------------------------------------------------------------------------

start_game() {  # NAME ARGS...: the game in a window with a fresh player's store; its log in OUT/NAME.log
  local name=$1
  shift
  rm -f "$OUT/$name.prefs"
  "$GAME" --prefs "$OUT/$name.prefs" "$@" >"$OUT/$name.log" 2>&1 &
  PID=$!
  WIN=$(timeout 20 xdotool search --sync --onlyvisible --pid "$PID" | head -1) || true
  if [[ -z "$WIN" ]]; then
    say "$name: no window came up"
    cat "$OUT/$name.log"
    exit 1
  fi
  xdotool windowactivate --sync "$WIN" 2>/dev/null || true
  sleep 1
}

stop_game() {  # closes the window as the window manager's close does (SDL takes SIGTERM as quit)
  kill -TERM "$PID"
  local code=0
  wait "$PID" || code=$?
  check "the game ended cleanly when closed (exit $code)" test "$code" -eq 0
  PID=""
}

# A headless run's dump at the same window size: where things are before anything happens.
layout() {  # NAME ARGS...
  local name=$1
  shift
  "$GAME" --headless --frames 2 "$@" --dump "$OUT/$name.json" >/dev/null
}

centre_of() {  # DUMP PATH: the middle of a UI element's screen rectangle, "x y"
  jq -r --arg p "$2" '.objects[] | select(.path == $p) | .screenRect | "\(.[0] + .[2] / 2) \(.[1] + .[3] / 2)"' "$1"
}

world_to_window() {  # DUMP WIDTH HEIGHT WX WY: where the dump's camera shows a world point in a window that size, "x y"
  jq -r --argjson w "$2" --argjson h "$3" --argjson x "$4" --argjson y "$5" '.camera.view as [$l, $b, $r, $t]
    | "\(($x - $l) / ($r - $l) * $w | floor) \(($t - $y) / ($t - $b) * $h | floor)"' "$1"
}

dump_value() { jq -r "$2" "$1"; }

near() { awk -v a="$1" -v b="$2" -v e="${3:-0.001}" 'BEGIN { d = a - b; exit !(d < e && d > -e) }'; }

brightness_below() {  # LIMIT X Y: the window's colour there is darker than LIMIT (mean of r, g, b)
  local c
  c=$(pixel "$2" "$3")
  awk -v l="$1" -v c="$c" 'BEGIN { split(c, v, " "); exit !((v[1] + v[2] + v[3]) / 3 < l) }'
}

# ---- the steps ------------------------------------------------------------------------------

# F1: the tree, an object chosen with a click, its fields as the scene spells them; a position
# typed, a position and a number dragged, a flag clicked and a colour typed, each seen in the
# picture. The rows' places (window pixels) follow from Dear ImGui's own font and style and the
# inspector's place at the top-left: a row is 17 pixels, a field row 23.
step_inspector() {
  layout inspector_layout --level 0 --window 1280x720
  start_game inspector --level 0 --window 1280x720 --dump "$OUT/inspector.json"
  shot inspector_0_level
  key F1
  shot inspector_1_tree
  check "F1 opens the inspector (dark panel over the sky)" brightness_below 60 200 150

  click 60 118  # the fifth row of the tree: Deck
  shot inspector_2_deck
  # The first box of "position": ctrl+click, then type, as Dear ImGui's fields take a value.
  ctrl_click 57 290
  xdotool key ctrl+a
  type_text "-2.5"
  key Return
  # Fold the collider's fields away, so that the sprite's are in view.
  click 100 359
  shot inspector_3_sprite
  click 27 589            # shadow: off
  ctrl_click 40 497       # color, its red: typed
  xdotool key ctrl+a
  type_text "40"
  key Return
  shot inspector_4_recoloured
  local deck_x deck_y colour
  read -r deck_x deck_y < <(world_to_window "$OUT/inspector_layout.json" 1280 720 -2.5 -2.45)
  colour=$(pixel "$deck_x" "$deck_y")
  check "the recoloured deck, moved to x -2.5, shows more green than red ($colour at $deck_x, $deck_y)" \
    awk -v c="$colour" 'BEGIN { split(c, v, " "); exit !(v[2] > v[1]) }'
  drag 140 290 190 290 10  # the second box of "position", y: dragged 50 pixels to the right
  drag 140 566 155 566 5   # outlineWidth: dragged 15 pixels, 0.05 to 0.2
  shot inspector_5_dragged
  key F1
  shot inspector_6_closed
  stop_game
  local x y
  x=$(dump_value "$OUT/inspector.json" '.objects[] | select(.path == "Deck") | .position[0]')
  y=$(dump_value "$OUT/inspector.json" '.objects[] | select(.path == "Deck") | .position[1]')
  check "the typed position x of Deck is -2.5 (dump: $x)" near "$x" -2.5
  check "the dragged position y of Deck moved up from -2.45 (dump: $y)" awk -v y="$y" 'BEGIN { exit !(y > -2.2) }'
}

# How many of the game window's pixels pass an awk test of r, g and b.
count_pixels() {
  local wx wy ww wh
  read -r wx wy ww wh < <(window_box)
  xwd -root -silent | xwdtopnm 2>/dev/null | pnmdepth 255 | pnmcut -left "$wx" -top "$wy" -width "$ww" -height "$wh" |
    pnmtopnm -plain | tail -n +4 | tr -s ' \n' '\n' | grep . | paste -d' ' - - - |
    awk "{ r = \$1; g = \$2; b = \$3; if ($1) n++ } END { print n + 0 }"
}
# F2's green of solid shapes, strong enough that no sprite of the game has it.
F2_GREEN='g >= 225 && r <= 120 && b <= 150'

world_drag() {  # LAYOUT WX1 WY1 WX2 WY2 [STEPS]: a drag between two world points
  local x1 y1 x2 y2
  read -r x1 y1 < <(world_to_window "$1" 1280 720 "$2" "$3")
  read -r x2 y2 < <(world_to_window "$1" 1280 720 "$4" "$5")
  drag "$x1" "$y1" "$x2" "$y2" "${6:-12}"
}

# F2: colliders, triggers, the rope's joints with their lengths, the cutter's sphere during a
# swipe, the camera's play area.
step_physics() {
  layout physics_layout --level 0 --window 1280x720
  start_game physics --level 0 --window 1280x720
  local before after
  before=$(count_pixels "$F2_GREEN")
  key F2
  shot physics_1_shapes
  after=$(count_pixels "$F2_GREEN")
  check "F2 draws the solid shapes' outlines ($before green pixels before, $after after)" \
    test "$after" -gt $((before + 300))
  world_drag "$OUT/physics_layout.json" -7.4 -0.35 -3.6 2.6 15  # the knob onto the peg: a rope
  shot physics_2_rope
  # A swipe across the rope, its picture taken while the pointer is held.
  local x1 y1 x2 y2 i
  read -r x1 y1 < <(world_to_window "$OUT/physics_layout.json" 1280 720 -6.5 3.2)
  read -r x2 y2 < <(world_to_window "$OUT/physics_layout.json" 1280 720 -5.3 2.0)
  at "$x1" "$y1"
  xdotool mousedown 1
  for ((i = 1; i <= 6; i++)); do at $((x1 + (x2 - x1) * i / 6)) $((y1 + (y2 - y1) * i / 6)); sleep 0.035; done
  shot physics_3_cutter
  xdotool mouseup 1
  sleep 1
  shot physics_4_cut
  key F2
  after=$(count_pixels "$F2_GREEN")
  check "F2 again takes the drawing away ($after green pixels)" test "$after" -lt $((before + 100))
  stop_game
  # Over a window that plays the level's solution, where live input is not the game's.
  start_game physics_replay --level 0 --window 1280x720 --input "$ROOT/content/solutions/level0.txt"
  key F2
  sleep 3
  shot physics_5_over_a_replay
  after=$(count_pixels "$F2_GREEN")
  check "F2 draws over a scripted run too ($after green pixels)" test "$after" -gt $((before + 300))
  stop_game
}

# F3: the frame-time graph, physics, behaviours, drawing and the GUI apart.
step_frames() {
  start_game frames --level 0 --window 1280x720
  key F3
  sleep 4.5  # 240 frames, the graph's whole width, at 60 a second
  shot frames_1_graph
  check "F3 shows the graph's dark field" brightness_below 50 420 50
  key F1
  key F2
  sleep 1
  shot frames_2_all_three
  stop_game
}

# F11 and Alt+Enter: fullscreen on the X screen's size and back, the picture fitted again each
# time, and the game still played (Play pressed while fullscreen).
step_fullscreen() {
  layout fullscreen_layout --scene START --window "${SCREEN_W}x${SCREEN_H}"
  layout fullscreen_levels --scene LevelScreen --window 1024x600
  start_game fullscreen --scene START --window 1024x600 --dump "$OUT/fullscreen.json"
  shot fullscreen_0_window
  check "the window opens at 1024x600 ($(window_size))" test "$(window_size)" = 1024x600
  key F11
  sleep 0.5
  shot fullscreen_1_f11
  check "F11 makes it fill the ${SCREEN_W}x${SCREEN_H} screen ($(window_size))" test "$(window_size)" = "${SCREEN_W}x${SCREEN_H}"
  key F11
  sleep 0.5
  shot fullscreen_2_f11_again
  check "F11 again gives the window back ($(window_size))" test "$(window_size)" = 1024x600
  alt_enter
  sleep 0.5
  check "Alt+Enter makes it fullscreen ($(window_size))" test "$(window_size)" = "${SCREEN_W}x${SCREEN_H}"
  local x y
  read -r x y < <(centre_of "$OUT/fullscreen_layout.json" Canvas/StartScreen/Play)
  click "$x" "$y"
  sleep 1.5
  shot fullscreen_3_played
  key F1
  shot fullscreen_4_inspector
  check "F1 opens the inspector in fullscreen" brightness_below 60 200 150
  alt_enter
  sleep 0.5
  shot fullscreen_5_window_again
  check "Alt+Enter again gives the window back ($(window_size))" test "$(window_size)" = 1024x600
  check "the inspector stays open through the change of size" brightness_below 60 200 150
  key F1
  # Back in the window, the first level's tile (it is only on the level screen that Play opened).
  read -r x y < <(centre_of "$OUT/fullscreen_levels.json" Canvas/Progress/Level0)
  click "$x" "$y"
  sleep 1.5
  shot fullscreen_6_level_opened
  stop_game
  local scene
  scene=$(dump_value "$OUT/fullscreen.json" .scene)
  check "Play pressed in fullscreen, then the first tile in the window, opened level 0 (scene: $scene)" \
    test "$scene" = level0
}

# How long until the log says the scene reloaded for the COUNTth time, in tenths of a second (at
# most 50).
tenths_until_reload() {
  local count=$1 log=$2 t
  for ((t = 0; t < 50; t++)); do
    [[ $(grep -c "hot reload: scene 'level0' reloaded" "$log") -ge $count ]] && break
    sleep 0.1
  done
  echo "$t"
}

# Hot reload: the running level's file and a template it uses saved in a copy of the content;
# the change shows within a second; a broken save shows its error and keeps the scene.
step_reload() {
  local content=$OUT/content log=$OUT/reload.log t
  rm -rf "$content"
  cp -r "$ROOT/content" "$content"
  RW_CONTENT=$content start_game reload --level 0 --window 1280x720 --dump "$OUT/reload.json"
  shot reload_0_level
  sed -i 's/"name": "Deck", "position": \[0.6, -2.45, 0\]/"name": "Deck", "position": [-3.0, -2.45, 0]/' "$content/scenes/level0.json"
  t=$(tenths_until_reload 1 "$log")
  shot reload_1_scene_saved
  check "saving the scene reloads it within a second (${t}/10 s)" test "$t" -le 10
  sed -i 's/{ "name": "Halo", "components"/{ "name": "Halo", "scale": [1.8, 1.8, 1], "components"/' "$content/templates/fuel.json"
  t=$(tenths_until_reload 2 "$log")
  shot reload_2_template_saved
  check "saving a template it uses reloads it within a second (${t}/10 s)" test "$t" -le 10
  cp "$content/scenes/level0.json" "$OUT/level0.good.json"
  echo '{ "objects": [ { "name": "Oops", ' >"$content/scenes/level0.json"
  sleep 1.5
  shot reload_3_broken
  check "a broken save logs its error" grep -q "error.*hot reload: .*level0.json" "$log"
  cp "$OUT/level0.good.json" "$content/scenes/level0.json"
  t=$(tenths_until_reload 3 "$log")
  shot reload_4_mended
  check "the mended file loads again (${t}/10 s)" test "$t" -le 10
  stop_game
  local x halo
  x=$(dump_value "$OUT/reload.json" '.objects[] | select(.path == "Deck") | .position[0]')
  halo=$(dump_value "$OUT/reload.json" '.objects[] | select(.path == "FuelSwing/Halo") | .scale[0]')
  check "the dump has the saved scene's Deck at x -3 ($x)" near "$x" -3
  check "the dump has the saved template's Halo scaled 1.8 ($halo)" near "$halo" 1.8
}

# --record: level 0 played with real drags in the window (a click in the inspector, a press on
# the pause button, which records in pixels, the rope laid, a swipe that cuts it), closed, and
# replayed headless to the same dump.
step_record() {
  local rec=$OUT/level0_recorded.txt
  layout record_layout --level 0 --window 1280x720
  echo "at 1 tap ButtonPanel/Canvas/Pause" >"$OUT/pause.txt"
  "$GAME" --headless --level 0 --window 1280x720 --input "$OUT/pause.txt" --frames 40 --dump "$OUT/record_paused.json" >/dev/null
  start_game record --level 0 --window 1280x720 --record "$rec" --dump "$OUT/record_live.json"
  local px py rx ry
  read -r px py < <(centre_of "$OUT/record_layout.json" ButtonPanel/Canvas/Pause)
  read -r rx ry < <(centre_of "$OUT/record_paused.json" ButtonPanel/Canvas/PausePanel/Card/Resume)
  # The inspector opened and a row chosen in it: what the overlay keeps is neither the game's
  # nor the recording's.
  key F1
  click 60 118
  key F1
  drag "$px" "$py" $((${px%.*} + 8)) $((${py%.*} + 6)) 4  # a press that starts on a button and moves
  sleep 0.5
  shot record_1_paused
  click "$rx" "$ry"
  world_drag "$OUT/record_layout.json" -7.4 -0.35 -3.6 2.6 15
  sleep 3.6  # the creature swings out over the deck
  world_drag "$OUT/record_layout.json" -4.6 1.2 -1.0 1.2 8
  sleep 4
  shot record_2_end
  stop_game
  check "the click in the inspector is not in the recording: it opens with the pause button's press" \
    grep -q "^at [0-9]* down ${px%.*} ${py%.*}\$" <(grep -v '^#' "$rec" | head -1)
  check "the recording writes world presses on the level" grep -q ' wdown ' "$rec"
  check "the recording writes the press on the pause button in pixels" grep -q ' down ' "$rec"
  local frames
  frames=$(dump_value "$OUT/record_live.json" .frame)
  "$GAME" --headless --level 0 --window 1280x720 --input "$rec" --frames "$frames" \
    --dump "$OUT/record_replay.json" --screenshot "$OUT/record_3_replayed.png" >/dev/null
  check "the replay of the recording ends as the live run did ($frames frames)" \
    diff <(jq -S . "$OUT/record_live.json") <(jq -S . "$OUT/record_replay.json")
  say "record: the live run $(jq -r 'if (.prefs | keys | any(startswith("bestScore"))) then "won the level" else "did not win (a matter of timing the cut by hand)" end' "$OUT/record_live.json")"
}

# None of the tools is in a headless run (the overlay test shows it for the overlay and hot
# reload); the recorder is, when asked for, and must leave the run as it was.
step_headless() {
  local solution=$ROOT/content/solutions/level0.txt
  "$GAME" --headless --level 0 --input "$solution" --dump "$OUT/headless_plain.json" >/dev/null
  "$GAME" --headless --level 0 --input "$solution" --record "$OUT/headless_recorded.txt" \
    --dump "$OUT/headless_recording.json" >/dev/null
  check "--record leaves a headless run's dump as it was" \
    diff <(jq -S . "$OUT/headless_plain.json") <(jq -S . "$OUT/headless_recording.json")
}

# ---- the run ---------------------------------------------------------------------------------

openbox --sm-disable >"$OUT/openbox.log" 2>&1 &
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

steps=("$@")
[[ ${#steps[@]} -gt 0 ]] || steps=("${ALL_STEPS[@]}")
for step in "${steps[@]}"; do
  say "$step"
  "step_$step"
done
say "pictures in $OUT"
if [[ $failures -gt 0 ]]; then
  say "$failures check(s) failed"
  exit 1
fi
say "all checks passed"
