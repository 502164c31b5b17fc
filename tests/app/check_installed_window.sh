#!/usr/bin/env bash
# Checks an installed pelix3-decoder from outside, as a user would start it:
#   check_installed_window.sh PREFIX PLUGIN_DIR LOG
# PREFIX holds bin/ and libexec/pelix3/ (a staging folder's usr/); PLUGIN_DIR
# holds generic/libpelix3snapshotpress.so (built with the tests). The window
# starts offscreen with LOG on its command line (a relative path) and the
# user's conf.ini naming a distinctive IMAGE_PATH; the plugin presses the
# snapshot button once the log is shown. The PNG in IMAGE_PATH proves that
# the program read that conf.ini, opened the log and found the converter in
# libexec/pelix3, for the search path holds none.
set -euo pipefail
prefix=$(cd "$1" && pwd)
plugins=$(cd "$2" && pwd)
log=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config/pelix3" "$work/home" "$work/logs" "$work/no-programs" "$work/runtime"
chmod 700 "$work/runtime"
shots="$work/shots of pass 1"
mkdir "$shots"
printf '# written by the install check\nIMAGE_PATH = %s/\n' "$shots" >"$work/config/pelix3/conf.ini"
cp "$log" "$work/logs/pass1.kss"

"$prefix/bin/pelix3-decoder" --version

status=$(cd "$work/logs" && timeout 60 env -i \
  HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime" \
  PATH="$work/no-programs" QT_QPA_PLATFORM=offscreen \
  QT_PLUGIN_PATH="$plugins" QT_QPA_GENERIC_PLUGINS=pelix3snapshotpress \
  "$prefix/bin/pelix3-decoder" pass1.kss)
expected="$shots/pelix3_pass1.png converted and saved"
if [ "$status" != "$expected" ]; then
  echo "the installed window said: '$status'; expected: '$expected'" >&2
  exit 1
fi
# The converter runs on its own: give it a moment to write the PNG and
# delete the BMP.
for _ in $(seq 100); do
  [ -s "$shots/pelix3_pass1.png" ] && [ ! -e "$shots/pelix3_pass1.bmp" ] && break
  sleep 0.1
done
if [ "$(head -c 8 "$shots/pelix3_pass1.png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
  echo "no PNG picture at $shots/pelix3_pass1.png" >&2
  ls -l "$shots" >&2
  exit 1
fi
test ! -e "$shots/pelix3_pass1.bmp"
test ! -e "$work/home/Pictures"
echo "installed window: $status"
