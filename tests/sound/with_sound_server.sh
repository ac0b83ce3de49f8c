#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Protarion developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command against a private PulseAudio server whose only sink is a null sink, 16-bit mono
# at 22050 Hz like the reaction sounds, so what is played reaches the sink's monitor sample for
# sample. Works as root and without any sound hardware; the server ends with the command.
set -euo pipefail
runtime=$(mktemp -d /tmp/protarion-sound.XXXXXX)
# The server keeps its socket, cookie and state there, apart from any desktop session.
export XDG_RUNTIME_DIR=$runtime HOME=$runtime
unset PULSE_SERVER PULSE_SINK
export PROTARION_TEST_SINK=protarion_null

pulseaudio -n --daemonize=no --use-pid-file=no --exit-idle-time=-1 --disallow-exit \
  --log-target=file:"$runtime/server.log" \
  -L "module-native-protocol-unix auth-anonymous=1" \
  -L "module-null-sink sink_name=$PROTARION_TEST_SINK format=s16le rate=22050 channels=1" &
server=$!
# Tests of a server that stops answering stop and resume it.
export PROTARION_TEST_SERVER_PID=$server
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$runtime"' EXIT

for _ in $(seq 100); do
  pactl info >/dev/null 2>&1 && break
  kill -0 "$server" 2>/dev/null || { cat "$runtime/server.log" >&2; echo "sound server did not start" >&2; exit 1; }
  sleep 0.1
done
pactl info >/dev/null || { echo "sound server does not answer" >&2; exit 1; }
"$@"
