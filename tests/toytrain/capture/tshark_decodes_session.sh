#!/usr/bin/env bash
# tshark_decodes_session.sh <toytrain tool> <work folder> [<emulator words>...]: records the tool's simulated session as a
# link log and checks that tshark reads its writes and notifications as ATT with the link's bytes.
# Exits 77 (skipped) when tshark is not installed. A cross build's tool runs through the
# emulator given after the folder.
set -euo pipefail
tool=$1
work=$2
shift 2
run=("$@" "$tool")
if ! command -v tshark >/dev/null; then
  echo "tshark is not installed (Debian package tshark): skipped"
  exit 77
fi
mkdir -p "$work"
log="$work/session.btsnoop"
"${run[@]}" session --capture "$log" >"$work/session.txt"
"${run[@]}" decode "$log" >"$work/decoded.txt"

# Opcode, handle and value of every write and notification, as tshark reads them.
tshark -r "$log" -Y 'btatt.opcode == 0x12 || btatt.opcode == 0x52 || btatt.opcode == 0x1b' \
  -T fields -e btatt.opcode -e btatt.handle -e btatt.value 2>/dev/null >"$work/tshark.txt"
echo "tshark: $(wc -l <"$work/tshark.txt") writes and notifications, $(stat -c %s "$log") bytes"
head -n 12 "$work/tshark.txt"

fail() { echo "FAILED: $1"; exit 1; }
expect() { grep -qxF "$1" "$work/tshark.txt" || fail "tshark did not show: $1"; }
# Subscription, a command with response, its notified answer, a program store without response,
# the silence's upload header and its zeroed data packets, the factory reset.
expect $'0x12\t0x0015\t0100'
expect $'0x12\t0x0012\taa0352570054'
expect $'0x1b\t0x0014\taa04d25700ffd4'
grep -qP '^0x52\t0x0012\taa..50' "$work/tshark.txt" || fail "tshark showed no program store written without response"
expect $'0x12\t0x0012\taa06060000005fd7'
expect $'0x52\t0x0012\t00000000000000000000000000000000'
grep -qP '^0x12\t0x0012\taa03715aa5..$' "$work/tshark.txt" || fail "tshark did not show the factory reset"

# Every write and notification the tool's own decoder names is one tshark decodes, and no more.
ours=$(grep -cE '  (sent      (write|subscribe)|received  notification)' "$work/decoded.txt")
theirs=$(wc -l <"$work/tshark.txt")
[ "$ours" -eq "$theirs" ] || fail "toytrain decode shows $ours writes and notifications, tshark $theirs"
# Handles map to the engine's UUIDs through the log's discovery.
tshark -r "$log" -Y 'btatt.handle == 0x0012 && btatt.opcode == 0x12' -T fields -e btatt.uuid128 2>/dev/null \
  >"$work/uuids.txt"
grep -qix 'b11b0002bf9b4a20ba079218fec577d7' "$work/uuids.txt" ||
  fail "tshark did not map handle 0x0012 to the write characteristic"
echo "tshark decoded the session's $theirs writes and notifications"
