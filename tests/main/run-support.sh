# Sourced by the end-to-end scripts of the program's unattended runs: a work folder and private
# per-user folders, the program folder's INI file (which must not be there already, and is
# removed at the end), and `expect STATUS DESCRIPTION ARGUMENTS...`, which runs the program and
# sets failed=1 when it exits otherwise. Needs $vardolin.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=offscreen
ini="$(dirname "$vardolin")/VardolinSQL.ini"
if [ -e "$ini" ]; then echo "a program INI file is in the way: $ini"; exit 1; fi
trap 'rm -rf "$work" "$ini"' EXIT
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
