#!/usr/bin/env bash
# A private PulseAudio server for tests, in a folder of its own.
#
#   scripts/pulse-rig.sh start DIR [--without-microphone]
#   scripts/pulse-rig.sh stop DIR
#
# Clients reach it with PULSE_SERVER=unix:DIR/native (start prints that line). It has
# the null sink "speakers" as its default sink (capture what plays there from
# "speakers.monitor") and, unless --without-microphone, the source "virtual_mic" as its
# default source: the monitor of a second null sink, "mic_feed", so whatever plays into
# "mic_feed" (paplay -d mic_feed tone.wav) is what the virtual microphone hears. Without
# the microphone the default source is a monitor, i.e. no input device.
set -euo pipefail

usage() {
  echo "usage: $0 start DIR [--without-microphone] | stop DIR" >&2
  exit 2
}

[ $# -ge 2 ] || usage
command="$1"
dir="$(realpath -m "$2")"
socket="$dir/native"
# A Unix socket path holds at most 107 bytes.
if [ "${#socket}" -gt 100 ]; then
  echo "pulse-rig: $socket is too long for a socket path; use a shorter DIR" >&2
  exit 1
fi

# The server keeps its pid file, cookie and state in the rig's folder, never the user's.
export XDG_RUNTIME_DIR="$dir/runtime"
export PULSE_RUNTIME_PATH="$dir/runtime/pulse"
export PULSE_STATE_PATH="$dir/state"
export HOME="$dir/home"
export PULSE_SERVER="unix:$socket"
# Nothing outside the folder: no X11 properties, no name on a session bus shared with
# other rigs.
unset DISPLAY DBUS_SESSION_BUS_ADDRESS

stop() {
  if pulseaudio --check 2>/dev/null; then pulseaudio --kill; fi
  for _ in $(seq 1 50); do
    pulseaudio --check 2>/dev/null || return 0
    sleep 0.1
  done
  echo "pulse-rig: the server in $dir did not stop" >&2
  return 1
}

case "$command" in
  start)
    microphone=yes
    [ "${3:-}" = "--without-microphone" ] && microphone=no
    mkdir -p "$XDG_RUNTIME_DIR" "$PULSE_RUNTIME_PATH" "$PULSE_STATE_PATH" "$HOME"
    chmod 700 "$XDG_RUNTIME_DIR"
    stop  # a server left behind by an interrupted run
    rm -f "$socket"
    modules=(-L "module-native-protocol-unix auth-anonymous=1 socket=$socket"
             -L "module-null-sink sink_name=speakers")
    if [ "$microphone" = yes ]; then
      modules+=(-L "module-null-sink sink_name=mic_feed"
                -L "module-remap-source source_name=virtual_mic master=mic_feed.monitor")
    fi
    pulseaudio -n --daemonize=yes --exit-idle-time=-1 --use-pid-file=yes --log-target=stderr \
      --log-level=error "${modules[@]}"
    for _ in $(seq 1 50); do
      pactl info >/dev/null 2>&1 && break
      sleep 0.1
    done
    pactl set-default-sink speakers
    if [ "$microphone" = yes ]; then pactl set-default-source virtual_mic; fi
    echo "PULSE_SERVER=$PULSE_SERVER"
    ;;
  stop)
    stop
    ;;
  *)
    usage
    ;;
esac
