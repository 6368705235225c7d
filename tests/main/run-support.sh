# Sourced by the end-to-end scripts of the programs (after they set $vardolin and $vardolin_db):
# a work folder; a home of the test's own in it (HOME and the XDG folders), so that nothing of
# the user's is read or written; a copy of the program folder in a folder of its own beside it,
# which $vardolin and $vardolin_db then name, with $ini its settings file (the shared one beside
# the programs, which no file of the copy holds yet); both removed at the end; and
# `expect STATUS DESCRIPTION ARGUMENTS...`, which runs the program and sets failed=1 when it exits
# otherwise.
work=$(mktemp -d)
programs=$(mktemp -d)
trap 'rm -rf "$work" "$programs"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_STATE_HOME="$work/home/.local/state" \
  XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work/runtime" \
  QT_QPA_PLATFORM=offscreen
mkdir -p "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The programs look beside themselves for the shared settings file, their modules and their help:
# they run from a copy of their folder, so that a test's settings file never lies in the build's,
# where every other run of the built programs would read it. The build's own files stay behind,
# and so do the screenshots' program and a settings file that a user put there. Copies, never hard
# links: a file written in place in the copy would be the build's file too.
for file in "$(dirname "$vardolin")"/*; do
  case "$(basename "$file")" in
    CMakeFiles | *.cmake | VardolinSQL.ini | vardolin-screenshots) ;;
    *) cp -R --reflink=auto "$file" "$programs/" || { echo "cannot copy the programs"; exit 1; } ;;
  esac
done
vardolin="$programs/$(basename "$vardolin")"
[ -n "${vardolin_db:-}" ] && vardolin_db="$programs/$(basename "$vardolin_db")"
ini="$programs/VardolinSQL.ini"

failed=0
expect() {  # expected status, description, arguments...
  local want=$1 what=$2
  shift 2
  "$vardolin" "$@" >"$work/out" 2>&1
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: $what: exit $got, expected $want"; sed 's/^/  | /' "$work/out"; failed=1
  else
    echo "ok: $what (exit $got)"
  fi
}
