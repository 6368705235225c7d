#!/usr/bin/env bash
# The guard of the user's files and of the build's program folder (tests/guard/CMakeLists.txt).
#   guard.sh setup SENTINEL PROGRAM-FOLDER BUILD-FOLDER STATE
#     writes the sentinel home (SENTINEL/home, SENTINEL/runtime) afresh with a user's files, and
#     notes in STATE every file and folder of it and the program folder;
#   guard.sh check SENTINEL PROGRAM-FOLDER BUILD-FOLDER STATE
#     fails, naming each, when a file or folder of the sentinel was made, changed or removed, or
#     a file or folder of the program folder, at any depth, was made, removed, written or linked
#     (a folder's times change when a file is made or removed in it, even one removed again; a
#     file's change time when it is written in place, whatever its modification time says, or
#     when a hard link to it is made), or a settings file appeared, changed or went anywhere in
#     the build folder.
set -u
mode=$1 sentinel=$2 programs=$3 build=$4 state=$5

# Every file and folder of the sentinel with its kind, permissions, size, times and bytes; every
# file and folder of the program folder with its kind, permissions, inode, links, size and times
# (the change time moves with every write and link, so its bytes need no reading: the programs
# and their modules are tens of megabytes); the build folder's settings files (the sentinel's
# own apart) with their bytes.
snapshot() {
  (cd "$sentinel" && find . -printf '%y %m %s %T@ %C@ %p\n' | LC_ALL=C sort)
  (cd "$sentinel" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 -r sha256sum)
  (cd "$programs" && find . -printf 'program folder: %p: %y %m, inode %i, links %n, size %s, modified %T@, changed %C@\n' |
    LC_ALL=C sort)
  find "$build" -path "$sentinel" -prune -o -name VardolinSQL.ini -type f -print0 | LC_ALL=C sort -z |
    xargs -0 -r sha256sum | sed 's/^/build folder settings file: /'
}

if [ "$mode" = setup ]; then
  rm -rf "$sentinel"
  user="$sentinel/home/.local/share/Tarq Research/vardolin"
  mkdir -p "$user" "$sentinel/home/.config" "$sentinel/home/.cache" "$sentinel/home/.local/state"
  mkdir -m 700 "$sentinel/runtime"
  # A user's settings: a database of their own, which no test may use, and recent files.
  printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n[Recent File List]\r\nFile1=%s\r\nFile2=%s\r\n' \
    "$sentinel/home/own.vdb" "$sentinel/home/recipes.vdp" "$sentinel/home/labels.vdp" >"$user/VardolinSQL.ini"
  printf '<?xml version="1.0"?>\n<ReportControls>\n <Grid Name="User arranged" Columns="3,1,2"/>\n</ReportControls>\n' \
    >"$user/ReportControls.xml"
  printf '[FileDialog]\nhistory=file://%s\nlastVisited=file://%s\n' "$sentinel/home" "$sentinel/home" \
    >"$sentinel/home/.config/QtProject.conf"
  snapshot >"$state" || { echo "cannot note the sentinel home $sentinel"; exit 1; }
  echo "sentinel home $sentinel/home written and noted"
  exit 0
fi

[ -f "$state" ] || { echo "the guard's setup did not run: $state is missing"; exit 1; }
now=$(snapshot)
if [ "$now" = "$(cat "$state")" ]; then
  echo "the sentinel home $sentinel/home, the program folder $programs and the build's settings files are as they were"
  exit 0
fi
changes=$(diff <(cat "$state") <(echo "$now") | sed -n 's/^</  -/p; s/^>/  +/p')
echo "FAILED: a test reached files that no test may touch (- before, + after):"
echo "$changes"
if grep -q '^  [-+] \(program folder\|build folder\)' <<<"$changes"; then
  echo "A settings file was made, changed or removed in the build folder, or a file of the build's program"
  echo "folder $programs"
  echo "(the programs, their modules, their help) was made, removed, written or linked to: every run of the"
  echo "built programs reads that folder. A test runs the programs from a copy of their folder"
  echo "(tests/main/run-support.sh) and writes its settings files in folders of its own."
fi
if grep -qv '^  [-+] \(program folder\|build folder\)' <<<"$changes"; then
  echo "A test wrote into the user's home (HOME or an XDG folder): every test process gives itself a home of"
  echo "its own first (tests/support/PrivateHome.h, tests/main/run-support.sh)."
fi
exit 1
