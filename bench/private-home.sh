# Sourced by the benchmark scripts. `private_home FOLDER` gives the script, and every program it
# starts, a home of its own in FOLDER (which the script removes at its end), as the tests have
# (tests/support/PrivateHome.h, tests/main/run-support.sh): HOME and the XDG folders (data,
# config, cache, state, runtime) name folders in it. The programs make their per-user data
# folder, settings file and caches there, and the sqlite3 shell and psql read no start-up file
# of the user's (~/.sqliterc, ~/.psqlrc), which could change what they print. Only libpq's
# password and service files stay the user's, for a server that asks for a password.
private_home() {
  local root=$1
  if [ -z "${PGPASSFILE:-}" ] && [ -f "$HOME/.pgpass" ]; then export PGPASSFILE="$HOME/.pgpass"; fi
  if [ -z "${PGSERVICEFILE:-}" ] && [ -f "$HOME/.pg_service.conf" ]; then
    export PGSERVICEFILE="$HOME/.pg_service.conf"
  fi
  export HOME="$root/home" XDG_DATA_HOME="$root/home/.local/share" XDG_STATE_HOME="$root/home/.local/state" \
    XDG_CONFIG_HOME="$root/home/.config" XDG_CACHE_HOME="$root/home/.cache" XDG_RUNTIME_DIR="$root/runtime"
  mkdir -p "$XDG_DATA_HOME" "$XDG_STATE_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
}
