#!/usr/bin/env bash
# The database commands that README.md and docs/DATABASE.md give a user, run as written.
#   database-recipes.sh sqlite VARDOLIN VARDOLIN-DB SOURCE-DIR
#     copying and backing up an SQLite database with the sqlite3 shell, checking a copy (kinds of
#     damage, a log or journal beside it, named through a link, a page of an older copy), the copy
#     of a database whose run was killed with its changes in the log, restoring the copy (and the
#     program's refusal of the old database's log left beside it), and a copy made with the
#     shell's .dump;
#   database-recipes.sh postgres VARDOLIN VARDOLIN-DB SOURCE-DIR
#     on a PostgreSQL server of its own (the roles are the whole server's, and the test needs a
#     server where they do not exist yet): a login without CREATEROLE creating a database and
#     the administrator's statements after it, databases in SQL_ASCII and LATIN1, the README's
#     recipe and settings file, the copies of pg_dump, pg_restore and createdb -T, and the move
#     to a second server of its own (part "move", which the postgres part runs beside it). Runs
#     only beside scripts/with-postgres (VARDOLIN_TEST_PG set), as the other PostgreSQL tests;
#     skipped (status 77) without it unless VARDOLIN_REQUIRE_PG is set.
set -u
part="$1" vardolin="$2" vardolin_db="$3" source_dir="$4"
# Preloaded into a run to kill it at its first sync of its log (tests/support/KillAtLogSync.cpp).
kill_at_log_sync="$(cd "$(dirname "$vardolin")/../.." && pwd)/tests/libvardolin_kill_at_log_sync.so"
self="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"
if [ "$part" = postgres ] && [ -z "${PG_RECIPES_OWN_SERVER:-}" ]; then
  if [ -z "${VARDOLIN_TEST_PG:-}" ]; then
    if [ -n "${VARDOLIN_REQUIRE_PG:-}" ]; then echo "VARDOLIN_TEST_PG names no server"; exit 1; fi
    echo "skipped: run beside scripts/with-postgres"
    exit 77
  fi
  PG_RECIPES_OWN_SERVER=1 exec "$source_dir/scripts/with-postgres" "$self" "$@"
fi
if [ "$part" = move ]; then
  # The postgres part's work folder, home and copy of the programs, which it keeps while this runs.
  work="$PG_RECIPES_WORK" failed=0
else
  source "$(dirname "$0")/run-support.sh"
fi
check() {  # description, actual, expected
  if [ "$2" != "$3" ]; then echo "FAILED: $1: '$2', expected '$3'"; failed=1; else echo "ok: $1"; fi
}
run() {  # expected status, description, command...: output in $work/out and $work/err
  local want=$1 what=$2
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local got=$?
  if [ "$got" -ne "$want" ]; then
    echo "FAILED: $what: exit $got, expected $want"; sed 's/^/  | /' "$work/out" "$work/err"; failed=1
  else
    echo "ok: $what (exit $got)"
  fi
}

if [ "$part" = sqlite ]; then
  db="$work/vardolin.vdb"
  "$vardolin_db" create --sqlite "$db" >/dev/null || { echo "cannot create the database"; exit 1; }
  printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$db" >"$ini"
  expect 0 "the example ingredients" /File "$source_dir/examples/ingredients-create.vdp" \
    "IEF=$source_dir/examples/ingredients.txt" "ELF=$work/log.txt"
  items() { sqlite3 "$1" 'SELECT COUNT(*) FROM BaseFoodName;'; }
  "$vardolin_db" lists --sqlite "$db" >"$work/lists" 2>&1
  mkdir "$work/backups"

  # A run that only reads writes nothing into the database or beside it: an export, version, lists
  # and check leave the file's bytes, its times and its folder as they were (and version and lists
  # a -shm that a killed run left there).
  mkdir "$work/reading"
  cp "$db" "$work/reading/read.vdb"
  cp "$ini" "$work/ini-kept"
  printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' \
    "$work/reading/read.vdb" >"$ini"
  expect 0 "a run that writes, as every database has had one" /File "$source_dir/examples/ingredients-update.vdp" \
    "IEF=$source_dir/examples/ingredients-update.txt" "ELF=$work/log.txt"
  reading() { (cd "$work/reading" && ls -A --full-time && stat -c '%n %s %y %z' ./* && sha256sum read.vdb); }
  before="$(reading)"
  expect 0 "an export, which only reads" /File "$source_dir/examples/export-ingredients.vdp" \
    "IEF=$work/read.csv" "ELF=$work/log.txt"
  run 0 "vardolin-db version" "$vardolin_db" version --sqlite "$work/reading/read.vdb"
  run 0 "vardolin-db lists" "$vardolin_db" lists --sqlite "$work/reading/read.vdb"
  run 0 "vardolin-db check" "$vardolin_db" check --sqlite "$work/reading/read.vdb"
  check "the file's bytes and times and its folder after the runs that only read" "$(reading)" "$before"
  head -c 32768 /dev/zero >"$work/reading/read.vdb-shm"
  before="$(reading)"
  run 0 "vardolin-db version beside a -shm a killed run left" "$vardolin_db" version --sqlite "$work/reading/read.vdb"
  run 0 "vardolin-db lists beside it" "$vardolin_db" lists --sqlite "$work/reading/read.vdb"
  check "the file and the -shm after version and lists" "$(reading)" "$before"
  mv "$work/ini-kept" "$ini"
  rm -rf "$work/reading"

  # While the database is in use: the shell's .backup, read by a reader the test keeps open.
  coproc reader {
    python3 -u -c '
import sqlite3, sys
connection = sqlite3.connect(sys.argv[1], isolation_level=None)
connection.execute("BEGIN")
print(connection.execute("SELECT COUNT(*) FROM BaseFoodName").fetchone()[0])
sys.stdin.readline()
connection.execute("COMMIT")' "$db"
  }
  read -r -t 60 open_count <&"${reader[0]}"
  check "a reader holds the database open" "$open_count" 12
  run 0 ".backup while the database is open" sqlite3 "$db" ".backup $work/backups/vardolin-copy.vdb"
  echo >&"${reader[1]}"
  wait "$reader_PID"
  run 0 "the copy's version" "$vardolin_db" version --sqlite "$work/backups/vardolin-copy.vdb"
  check "the copy's items" "$(items "$work/backups/vardolin-copy.vdb")" 12
  "$vardolin_db" lists --sqlite "$work/backups/vardolin-copy.vdb" >"$work/copy-lists" 2>&1
  cmp -s "$work/lists" "$work/copy-lists" && echo "ok: the copy's reference lists" ||
    { echo "FAILED: the copy's reference lists differ"; failed=1; }
  # A second backup to the same file replaces it.
  run 0 ".backup over an earlier backup" sqlite3 "$db" ".backup $work/backups/vardolin-copy.vdb"
  check "the replaced copy's items" "$(items "$work/backups/vardolin-copy.vdb")" 12

  # While no program has it open: a plain copy of the file.
  cp "$db" "$work/backups/closed-copy.vdb"
  run 0 "a copy of the closed file" "$vardolin_db" version --sqlite "$work/backups/closed-copy.vdb"

  # The shell cannot rebuild the file: VACUUM and VACUUM INTO need ci(), which only the program
  # has, and change nothing (VACUUM INTO leaves at most an empty file).
  before="$(sha256sum <"$db")"
  run 1 "VACUUM INTO in the sqlite3 shell" sqlite3 "$db" "VACUUM INTO '$work/backups/vacuumed.vdb'"
  grep -q "no such function: ci" "$work/err" || { echo "FAILED: VACUUM INTO failed otherwise"; failed=1; }
  [ -s "$work/backups/vacuumed.vdb" ] && { echo "FAILED: VACUUM INTO wrote a file"; failed=1; }
  run 1 "VACUUM in the sqlite3 shell" sqlite3 "$db" "VACUUM"
  grep -q "no such function: ci" "$work/err" || { echo "FAILED: VACUUM failed otherwise"; failed=1; }
  check "the database after the shell's VACUUM" "$(sha256sum <"$db")" "$before"

  # Checking a backup as docs/DATABASE.md gives it, run as written on a file copy.vdb in the
  # working folder, with vardolin-db found on the PATH: it passes the sound copy and fails every
  # kind of damage below, for the damage. The shell's quick_check prints exactly "ok" for the
  # sound copy and something else for each damage that leaves a file of pages (whatever its exit
  # status, which is 0 for some); for an empty file it says "ok" as well.
  doc_check=$(sed -n 's/^  \(vardolin-db check --sqlite copy.vdb\)$/\1/p' "$source_dir/docs/DATABASE.md")
  [ -n "$doc_check" ] || { echo "FAILED: docs/DATABASE.md gives no check of a backup"; failed=1; }
  sound="$work/backups/vardolin-copy.vdb"
  page_size=$(sqlite3 "$sound" 'PRAGMA page_size')
  page_of() {  # the first page of a b-tree of the sound copy, of the given kind (leaf or internal)
    sqlite3 "$sound" "SELECT MIN(pageno) FROM dbstat WHERE name = '$1' AND pagetype = '$2'"
  }
  table_leaf=$(page_of UNutrientInfo leaf) table_root=$(page_of UNutrientInfo internal)
  index_page=$(page_of UNutrientInfo_Name leaf)
  [ -n "$table_leaf" ] && [ -n "$table_root" ] && [ -n "$index_page" ] ||
    { echo "FAILED: no pages of UNutrientInfo found to damage"; failed=1; }
  fill() {  # byte (octal), offset, count: writes count such bytes into copy.vdb at offset
    head -c "$3" /dev/zero | tr '\0' "\\$1" | dd of=copy.vdb bs=1 seek="$2" conv=notrunc status=none
  }
  damage() {  # kind: makes copy.vdb from the sound copy, damaged so (and nothing beside it)
    rm -f copy.vdb-wal copy.vdb-shm copy.vdb-journal
    cp "$sound" copy.vdb
    case "$1" in
      "a table's leaf page overwritten") fill 377 $(((table_leaf - 1) * page_size)) "$page_size" ;;
      "a table's leaf page zeroed") fill 000 $(((table_leaf - 1) * page_size)) "$page_size" ;;
      "a table's inner page overwritten") fill 377 $(((table_root - 1) * page_size)) "$page_size" ;;
      "an index page overwritten") fill 377 $(((index_page - 1) * page_size)) "$page_size" ;;
      "four bytes at the end of a table's page") fill 377 $((table_leaf * page_size - 96)) 4 ;;
      "the schema's first page zeroed after the header") fill 000 100 $((page_size - 100)) ;;
      "the file cut at half its pages") truncate -s $(($(stat -c %s "$sound") / page_size / 2 * page_size)) copy.vdb ;;
      "the file cut inside a page") truncate -s $(($(stat -c %s "$sound") - 1000)) copy.vdb ;;
      "the header's magic text damaged") printf 'XQLite' | dd of=copy.vdb bs=1 conv=notrunc status=none ;;
      "the header's page size damaged") printf '\000\003' | dd of=copy.vdb bs=1 seek=16 conv=notrunc status=none ;;
      "an empty file") : >copy.vdb ;;
    esac
  }
  (
    cd "$work/backups" || exit 1
    export PATH="$(dirname "$vardolin_db"):$PATH"
    status=0
    cp "$sound" copy.vdb
    if bash -c "$doc_check"; then
      echo "ok: the check passes the sound copy"
    else
      echo "FAILED: the check fails the sound copy"; status=1
    fi
    out=$(sqlite3 copy.vdb 'PRAGMA quick_check' 2>&1)
    [ "$out" = ok ] && echo "ok: quick_check of the sound copy says ok" ||
      { echo "FAILED: quick_check of the sound copy: $out"; status=1; }
    for kind in "a table's leaf page overwritten" "a table's leaf page zeroed" "a table's inner page overwritten" \
      "an index page overwritten" "four bytes at the end of a table's page" \
      "the schema's first page zeroed after the header" "the file cut at half its pages" "the file cut inside a page" \
      "the header's magic text damaged" "the header's page size damaged" "an empty file"; do
      damage "$kind"
      [ "$(cmp -s "$sound" copy.vdb; echo $?)" = 0 ] && { echo "FAILED: $kind: nothing was damaged"; status=1; }
      out=$(sqlite3 copy.vdb 'PRAGMA quick_check' 2>&1)
      if [ "$kind" = "an empty file" ]; then
        [ "$out" = ok ] || { echo "FAILED: quick_check of an empty file says otherwise than docs/DATABASE.md"; status=1; }
      elif [ "$out" = ok ]; then
        echo "FAILED: $kind: quick_check says ok"; status=1
      fi
      damage "$kind"
      if bash -c "$doc_check" >/dev/null 2>check.err; then
        echo "FAILED: $kind: the check passes it"; status=1
      elif grep -q "beside the file" check.err; then
        echo "FAILED: $kind: the check fails it for a file beside it"; status=1
      elif [ "$kind" != "an empty file" ] && ! grep -q "The file is damaged, and stays so: put in its place a copy" check.err; then
        echo "FAILED: $kind: the check says nothing of what to do: $(cat check.err)"; status=1
      elif [ "$kind" = "an empty file" ] && grep -q "The file is damaged" check.err; then
        echo "FAILED: an empty file is called damaged"; status=1
      else
        echo "ok: $kind: the check fails it (quick_check: $(head -n 1 <<<"$out"); check: $(head -n 1 check.err))"
      fi
    done
    # Without a copy, the rescue the check gives: the .dump of a file with a damaged index page
    # makes a new file whose structure the program reads (its indexes on ci() built again as it
    # opens it, which version names until then).
    damage "an index page overwritten"
    sqlite3 copy.vdb .dump >rescue.sql 2>/dev/null
    rm -f rescued.vdb
    sqlite3 rescued.vdb <rescue.sql >/dev/null 2>&1
    if vardolin-db version --sqlite rescued.vdb 2>&1 | grep -q "Structure version:"; then
      echo "ok: the rescue the check gives makes a file the program reads"
    else
      echo "FAILED: the rescue the check gives: $(vardolin-db version --sqlite rescued.vdb 2>&1)"; status=1
    fi
    rm -f rescue.sql rescued.vdb rescued.vdb-wal rescued.vdb-shm
    # A missing file: the check fails it, says so and no more (a backup is not made with create),
    # and leaves no file behind.
    rm -f copy.vdb copy.vdb-wal copy.vdb-shm
    if bash -c "$doc_check" >/dev/null 2>check.err; then
      echo "FAILED: the check passes a missing file"; status=1
    elif [ -e copy.vdb ]; then
      echo "FAILED: the check of a missing file made it"; status=1
    elif ! grep -q "does not exist" check.err || grep -q "Create it" check.err; then
      echo "FAILED: the check of a missing file said: $(cat check.err)"; status=1
    else
      echo "ok: a missing file: the check fails it and makes nothing"
    fi
    rm -f copy.vdb copy.vdb-wal copy.vdb-shm check.err
    exit $status
  ) || failed=1
  run 1 "integrity_check in the sqlite3 shell" sqlite3 "$db" "PRAGMA integrity_check"
  grep -q "unknown function: ci()" "$work/err" || { echo "FAILED: integrity_check failed otherwise"; failed=1; }

  # Restoring: the copy in place of the file, no -wal or -shm left beside it; then the program
  # sees the database of the copy.
  updated() { sqlite3 "$db" "SELECT COUNT(*) FROM BaseFoodMemo WHERE Memo LIKE '%less salted%';"; }
  expect 0 "an update after the backup" /File "$source_dir/examples/ingredients-update.vdp" \
    "IEF=$source_dir/examples/ingredients-update.txt" "ELF=$work/log.txt"
  check "the updated note" "$(updated)" 1
  run 0 ".backup after the update" sqlite3 "$db" ".backup $work/backups/newer.vdb"

  # A log beside a copy, which the sqlite3 shell would write into it as it opens it: one of an
  # earlier state of the copy (the copy was in use, its program killed before the log was written
  # in, then the copy was replaced by cp with a newer backup and the log stayed), and one of
  # another database. version and lists read through it, say so and leave nothing beside it; the
  # check refuses the copy; none of them changes a byte of it or of the log, the copy named itself
  # or through a link in another folder (backups/latest.vdb to a dated file), whose target's log
  # SQLite reads; the copy alone in an empty folder passes.
  (
    cd "$work/backups" || exit 1
    export PATH="$(dirname "$vardolin_db"):$PATH"
    status=0
    left_log() {  # file: a change written into the file's log, which its killed writer left there
      python3 -c '
import os, sqlite3, sys
connection = sqlite3.connect(sys.argv[1], isolation_level=None)
connection.execute("PRAGMA wal_autocheckpoint=0")
connection.execute("UPDATE UMeasureInfo SET ConversionFactor = ConversionFactor * 2")
os._exit(0)' "$1"
      [ -s "$1-wal" ] || { echo "FAILED: no log left beside $1"; status=1; }
    }
    "$vardolin_db" create --sqlite other.vdb >/dev/null && sqlite3 other.vdb 'DELETE FROM UApplicationText' &&
      cp "$work/backups/vardolin-copy.vdb" earlier.vdb || status=1
    left_log earlier.vdb
    left_log other.vdb
    mkdir -p dated
    ln -sfn dated/2026-12-16.vdb latest.vdb
    for kind in earlier other; do
      rm -f copy.vdb copy.vdb-wal copy.vdb-shm dated/2026-12-16.vdb*
      cp newer.vdb copy.vdb
      cp "$kind.vdb-wal" copy.vdb-wal
      cp newer.vdb dated/2026-12-16.vdb
      cp "$kind.vdb-wal" dated/2026-12-16.vdb-wal
      bytes="$(sha256sum <copy.vdb)"
      for named in copy.vdb latest.vdb; do
        target=$(readlink -f "$named")
        beside="$(ls -a "$(dirname "$target")" | tr '\n' ' ')"
        for command in version lists; do
          vardolin-db $command --sqlite "$named" >/dev/null 2>"$work/command.err"
          grep -q "Note: a write-ahead log with changes lies beside the database (\"$target-wal\"" "$work/command.err" ||
            { echo "FAILED: $kind log, $named: $command says nothing of it: $(cat "$work/command.err")"; status=1; }
          [ "$(sha256sum <"$target")" = "$bytes" ] && cmp -s "$target-wal" "$kind.vdb-wal" ||
            { echo "FAILED: $kind log, $named: $command changed the copy or its log"; status=1; }
          [ "$(ls -a "$(dirname "$target")" | tr '\n' ' ')" = "$beside" ] ||
            { echo "FAILED: $kind log, $named: $command left something beside the copy"; status=1; }
        done
        if vardolin-db check --sqlite "$named" >/dev/null 2>check.err; then
          echo "FAILED: $kind log, $named: the check passes the copy"; status=1
        elif ! grep -q "\"$target-wal\" lies beside the file, so it is not checked" check.err; then
          echo "FAILED: $kind log, $named: the check says: $(cat check.err)"; status=1
        fi
      done
      # Not the copy's own log: the check says so, and never gives .backup, which would write the log
      # into the copy it makes.
      if bash -c "$doc_check" >/dev/null 2>check.err; then
        echo "FAILED: $kind log: the check passes the copy"; status=1
      elif ! grep -q "the program cannot tell that the log is the file's own" check.err ||
        grep -q ".backup COPY" check.err; then
        echo "FAILED: $kind log: the check says: $(cat check.err)"; status=1
      fi
      [ "$(sha256sum <copy.vdb)" = "$bytes" ] && [ "$(sha256sum <copy.vdb-wal)" = "$(sha256sum <"$kind.vdb-wal")" ] &&
        echo "ok: a log of the $kind database beside a copy: the check fails it, and no command changed it" ||
        { echo "FAILED: $kind log: the copy or the log changed"; status=1; }
      mkdir -p alone && cp copy.vdb alone/copy.vdb
      (cd alone && bash -c "$doc_check" >/dev/null) && echo "ok: the copy alone passes the check" ||
        { echo "FAILED: $kind log: the copy alone fails the check"; status=1; }
      rm -rf alone
      [ "$kind" = earlier ] || continue
      # The shell's quick_check says ok, and writes the log into the copy as it closes.
      out=$(sqlite3 copy.vdb 'PRAGMA quick_check' 2>&1)
      [ "$out" = ok ] && [ "$(sha256sum <copy.vdb)" != "$bytes" ] && [ ! -e copy.vdb-wal ] &&
        echo "ok: the shell's quick_check says ok and writes the earlier log into the copy" ||
        { echo "FAILED: the shell's quick_check said $out and left the copy as it was"; status=1; }
    done

    # A rollback journal of another database beside the copy, as a run of the sqlite3 shell killed
    # while it wrote that database leaves one: SQLite would roll it back into the copy as it opens
    # it. version and lists refuse the copy with a line, the check fails it, and the copy and the
    # journal stay as they were.
    rm -f copy.vdb copy.vdb-wal copy.vdb-shm copy.vdb-journal
    cp newer.vdb rollback.vdb
    sqlite3 rollback.vdb 'PRAGMA journal_mode=DELETE' >/dev/null
    python3 -c '
import os, sqlite3, sys
connection = sqlite3.connect(sys.argv[1], isolation_level=None)
connection.execute("CREATE TABLE Filler (x BLOB)")
connection.executemany("INSERT INTO Filler VALUES (?)", [(os.urandom(3000),) for i in range(100)])
connection.execute("PRAGMA cache_size=1")
connection.execute("BEGIN")
connection.execute("UPDATE Filler SET x = zeroblob(3000)")
os._exit(0)' rollback.vdb
    [ "$(head -c 4 rollback.vdb-journal | od -An -tx1 | tr -d ' ')" = d9d505f9 ] ||
      { echo "FAILED: the killed writer left no journal that SQLite would roll back"; status=1; }
    cp newer.vdb copy.vdb
    cp rollback.vdb-journal copy.vdb-journal
    bytes="$(sha256sum <copy.vdb)"
    for command in version lists; do
      if vardolin-db $command --sqlite copy.vdb >/dev/null 2>command.err; then
        echo "FAILED: a journal beside the copy: $command read it"; status=1
      elif ! grep -q "and nothing was changed: a rollback journal" command.err; then
        echo "FAILED: a journal beside the copy: $command said: $(cat command.err)"; status=1
      fi
    done
    bash -c "$doc_check" >/dev/null 2>check.err && { echo "FAILED: a journal beside the copy: the check passes it"; status=1; }
    [ "$(sha256sum <copy.vdb)" = "$bytes" ] && cmp -s copy.vdb-journal rollback.vdb-journal &&
      echo "ok: another database's journal beside a copy: refused, and the copy and the journal as they were" ||
      { echo "FAILED: a journal beside the copy: the copy or the journal changed"; status=1; }
    rm -f copy.vdb-journal rollback.vdb*

    # A page of the older backup in place of the newer one's, in an index: SQLite's quick_check
    # finds every page whole, the check finds the index out of step with its table.
    page_size=$(sqlite3 newer.vdb 'PRAGMA page_size')
    older_page() {  # page: copy.vdb is the newer backup with that page of the older one; false if they are one
      cmp -s <(dd if=vardolin-copy.vdb bs=$page_size skip=$(($1 - 1)) count=1 status=none) \
        <(dd if=newer.vdb bs=$page_size skip=$(($1 - 1)) count=1 status=none) && return 1
      rm -f copy.vdb copy.vdb-wal copy.vdb-shm
      cp newer.vdb copy.vdb
      dd if=vardolin-copy.vdb of=copy.vdb bs=$page_size skip=$(($1 - 1)) seek=$(($1 - 1)) count=1 conv=notrunc \
        status=none
    }
    pages=$(sqlite3 newer.vdb "SELECT pageno FROM dbstat WHERE name IN (SELECT name FROM sqlite_master WHERE type = 'index')
      ORDER BY pageno")
    swapped=0
    for page in $pages; do
      older_page "$page" || continue
      swapped=$((swapped + 1))
      out=$(sqlite3 copy.vdb 'PRAGMA quick_check' 2>&1)
      rm -f copy.vdb-wal copy.vdb-shm
      [ "$out" = ok ] || { echo "FAILED: the older page $page: quick_check says $out"; status=1; }
      if bash -c "$doc_check" >/dev/null 2>check.err; then
        echo "FAILED: the older page $page: the check passes it"; status=1
      else
        echo "ok: the older page $page: quick_check says ok, the check fails it ($(head -n 1 check.err))"
      fi
    done
    [ "$swapped" -gt 0 ] || { echo "FAILED: no page of an index differs between the backups"; status=1; }
    # A page of a table of the older backup whose rows differ from the newer's only in a column no
    # index holds (an item's note): whole to SQLite, which keeps no checksum of a page, so the
    # check passes it, as docs/DATABASE.md says (the note is the older one).
    swapped=0
    for page in $(sqlite3 newer.vdb "SELECT pageno FROM dbstat WHERE name = 'BaseFoodMemo' ORDER BY pageno"); do
      older_page "$page" || continue
      swapped=$((swapped + 1))
      if bash -c "$doc_check" >/dev/null 2>check.err &&
        [ "$(sqlite3 -readonly copy.vdb "SELECT COUNT(*) FROM BaseFoodMemo WHERE Memo LIKE '%less salted%'")" = 0 ]; then
        echo "ok: the older page $page of the notes: the check passes it, the note the older one"
      else
        echo "FAILED: the older page $page of the notes: $(cat check.err)"; status=1
      fi
      rm -f copy.vdb-wal copy.vdb-shm
    done
    [ "$swapped" -gt 0 ] || { echo "FAILED: no page of the notes differs between the backups"; status=1; }
    rm -rf copy.vdb* earlier.vdb* other.vdb* latest.vdb dated command.err check.err
    exit $status
  ) || failed=1

  # A run killed once its changes are in the log, before they are in the file: the closed file
  # alone lacks them (a copy of it alone drops them, and its check passes), the check of the
  # database refuses it for the log, the copy of docs/DATABASE.md (the sqlite3 shell's .backup)
  # keeps them, and the next run of the program takes its own log in.
  "$vardolin_db" create --sqlite "$work/killed.vdb" >/dev/null
  cp "$ini" "$work/ini-kept"
  printf '[DatabaseConnection]\r\nProvider=QSQLITE\r\nServerName=local\r\nDatabaseName=%s\r\n' "$work/killed.vdb" >"$ini"
  expect 0 "the example ingredients in a second database" /File "$source_dir/examples/ingredients-create.vdp" \
    "IEF=$source_dir/examples/ingredients.txt" "ELF=$work/log.txt"
  salted() { sqlite3 "file:$1?mode=ro" "SELECT COUNT(*) FROM BaseFoodMemo WHERE Memo LIKE '%less salted%';"; }
  LD_PRELOAD="$kill_at_log_sync" "$vardolin" /File "$source_dir/examples/ingredients-update.vdp" \
    "IEF=$source_dir/examples/ingredients-update.txt" "ELF=$work/log.txt" >/dev/null 2>&1
  check "the update killed as it writes its log into the file" "$?" 137
  [ -s "$work/killed.vdb-wal" ] || { echo "FAILED: the killed run left no log"; failed=1; }
  cp "$work/killed.vdb" "$work/backups/file-alone.vdb"
  check "the file alone after the killed run" "$(sqlite3 "$work/backups/file-alone.vdb" \
    "SELECT COUNT(*) FROM BaseFoodMemo WHERE Memo LIKE '%less salted%';")" 0
  run 1 "the check of the database with its log beside it" "$vardolin_db" check --sqlite "$work/killed.vdb"
  grep -q ".backup COPY" "$work/err" || { echo "FAILED: the check said: $(cat "$work/err")"; failed=1; }
  run 0 "the version of the database with its log" "$vardolin_db" version --sqlite "$work/killed.vdb"
  grep -q "It is the log of this program's last run on the file, which ended before it wrote the log into the" "$work/err" ||
    { echo "FAILED: version said: $(cat "$work/err")"; failed=1; }
  run 0 "the shell's .backup of the database with its log, as docs/DATABASE.md gives it" \
    sqlite3 "$work/killed.vdb" ".backup $work/backups/killed-copy.vdb"
  check "the .backup copy holds the update" "$(salted "$work/backups/killed-copy.vdb")" 1
  expect 0 "the next run, which takes its own log in" /File "$source_dir/examples/export-ingredients.vdp" \
    "IEF=$work/killed.csv" "ELF=$work/log.txt"
  [ -e "$work/killed.vdb-wal" ] && { echo "FAILED: the log stayed after the run"; failed=1; }
  check "the killed run's update, kept" "$(salted "$work/killed.vdb")" 1
  mv "$work/ini-kept" "$ini"

  # A copy put in place of the database beside a log that is not its own: an older log of the
  # database (kept aside after a change, then more changes written in), another database's. The
  # program refuses to open it with a line that names the log and how to take it in or remove it,
  # and changes nothing; removed as the line says, the export runs.
  "$vardolin_db" create --sqlite "$work/another.vdb" >/dev/null
  python3 -c '
import os, sqlite3, sys
connection = sqlite3.connect(sys.argv[1], isolation_level=None)
connection.execute("PRAGMA wal_autocheckpoint=0")
connection.execute("UPDATE UMeasureInfo SET ConversionFactor = 1")
os._exit(0)' "$work/another.vdb"
  cp "$db" "$work/older.vdb"
  LD_PRELOAD="$kill_at_log_sync" "$vardolin" /File "$source_dir/examples/ingredients-update.vdp" \
    "IEF=$source_dir/examples/ingredients-update.txt" "ELF=$work/log.txt" >/dev/null 2>&1
  cp "$db-wal" "$work/older.vdb-wal"
  expect 0 "the run after, which takes the log in" /File "$source_dir/examples/ingredients-update.vdp" \
    "IEF=$source_dir/examples/ingredients-update.txt" "ELF=$work/log.txt"
  for log in "$work/older.vdb-wal" "$work/another.vdb-wal"; do
    rm -f "$db" "$db-wal" "$db-shm"
    cp "$work/backups/vardolin-copy.vdb" "$db"
    cp "$log" "$db-wal"
    bytes="$(sha256sum <"$db")"
    rm -f "$work/restored.csv"
    expect 3 "an export from a copy put in place beside $(basename "$log")" /File \
      "$source_dir/examples/export-ingredients.vdp" "IEF=$work/restored.csv" "ELF=$work/log.txt"
    grep -q "The program did not open the database \"$db\", and nothing was changed: a write-ahead log lies beside it (\"$db-wal\"" "$work/out" &&
      grep -q "nothing was changed" "$work/out" && grep -q "move \"$db-wal\" aside, keeping it (mv \"$db-wal\" \"$db-wal.kept\"), and remove \"$db-shm\"" "$work/out" ||
      { echo "FAILED: the run said: $(cat "$work/out")"; failed=1; }
    [ "$(sha256sum <"$db")" = "$bytes" ] && cmp -s "$db-wal" "$log" && [ ! -e "$work/restored.csv" ] &&
      echo "ok: the copy, the log and the export file as they were" ||
      { echo "FAILED: the refused run changed the copy, the log or the export"; failed=1; }
  done
  rm -f "$work/older.vdb"* "$work/another.vdb"*

  # The database changed since the backup, then a run killed as it writes its log into the file,
  # then the backup copied over the file (cp keeps the file itself): the log is the killed run's,
  # begun on other pages than the copy's, and is refused.
  rm -f "$db" "$db-wal" "$db-shm"
  cp "$work/backups/vardolin-copy.vdb" "$db"
  sqlite3 "$db" "UPDATE UMeasureInfo SET ConversionFactor = ConversionFactor + 1 WHERE MeasureKey = (SELECT MIN(MeasureKey) FROM UMeasureInfo)"
  LD_PRELOAD="$kill_at_log_sync" "$vardolin" /File "$source_dir/examples/ingredients-update.vdp" \
    "IEF=$source_dir/examples/ingredients-update.txt" "ELF=$work/log.txt" >/dev/null 2>&1
  check "the update killed as it writes its log into the file" "$?" 137
  cp "$db-wal" "$work/killed-wal"
  cp "$work/backups/vardolin-copy.vdb" "$db"
  bytes="$(sha256sum <"$db")"
  rm -f "$work/restored.csv"
  expect 3 "an export from the backup copied over the file of the killed run" /File \
    "$source_dir/examples/export-ingredients.vdp" "IEF=$work/restored.csv" "ELF=$work/log.txt"
  grep -q "The program did not open the database \"$db\", and nothing was changed: a write-ahead log lies beside it (\"$db-wal\"" "$work/out" ||
    { echo "FAILED: the run said: $(cat "$work/out")"; failed=1; }
  [ "$(sha256sum <"$db")" = "$bytes" ] && cmp -s "$db-wal" "$work/killed-wal" && [ ! -e "$work/restored.csv" ] &&
    echo "ok: the backup copied over the file, the killed run's log and the export as they were" ||
    { echo "FAILED: the refused run changed the backup, the log or the export"; failed=1; }
  rm -f "$work/killed-wal"

  rm -f "$db" "$db-wal" "$db-shm"
  cp "$work/backups/vardolin-copy.vdb" "$db"
  run 0 "the restored database's version" "$vardolin_db" version
  expect 0 "an export from the restored database" /File "$source_dir/examples/export-ingredients.vdp" \
    "IEF=$work/restored.csv" "ELF=$work/log.txt"
  check "the restored database's items" "$(($(wc -l <"$work/restored.csv") - 1))" 12
  check "the note as it was before the update" "$(updated)" 0

  # A copy made with the shell's .dump lacks the indexes on ci(), which the shell cannot compute.
  # The check and version name them; the program builds them again as it opens the file, or,
  # where two user codes are one, stops with a line whose statement, run in the shell, lets the
  # next run build them.
  indexes() { sqlite3 "$1" "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index'"; }
  sqlite3 "$work/backups/newer.vdb" .dump >"$work/dump.sql"
  rm -f "$work/restored.vdb"
  sqlite3 "$work/restored.vdb" <"$work/dump.sql" 2>"$work/err"
  check "the shell's refusals of the dump's statements" "$(grep -c 'no such function: ci' "$work/err")" 12
  check "the indexes of the dumped and of the restored file" "$(indexes "$work/backups/newer.vdb") $(indexes "$work/restored.vdb")" "74 62"
  run 1 "the check of the restored file" "$vardolin_db" check --sqlite "$work/restored.vdb"
  grep -q "The database lacks 12 of the indexes of its structure" "$work/err" ||
    { echo "FAILED: the check said: $(cat "$work/err")"; failed=1; }
  run 1 "the restored file's version" "$vardolin_db" version --sqlite "$work/restored.vdb"
  grep -q "The program builds them again when it opens the database" "$work/err" ||
    { echo "FAILED: version said: $(cat "$work/err")"; failed=1; }
  rm -f "$db" "$db-wal" "$db-shm"
  cp "$work/restored.vdb" "$db"
  expect 0 "an export from the restored file" /File "$source_dir/examples/export-ingredients.vdp" \
    "IEF=$work/restored.csv" "ELF=$work/log.txt"
  check "its indexes after the run" "$(indexes "$db")" 74
  run 0 "the check after the run" "$vardolin_db" check --sqlite "$db"
  # A code stored a second time in another case, as the file without its unique index allows.
  rm -f "$db" "$db-wal" "$db-shm"
  cp "$work/restored.vdb" "$db"
  sqlite3 "$db" "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) SELECT PrimaryKey + 1000000, lower(UserCode)
    FROM BaseFoodUserCode WHERE UserCode = 'EX-BUTTER'"
  expect 3 "an export from a restored file whose codes two are one" /File \
    "$source_dir/examples/export-ingredients.vdp" "IEF=$work/restored.csv" "ELF=$work/log.txt"
  grep -q 'BaseFoodUserCode.UserCode holds "EX-BUTTER" and "ex-butter"' "$work/out" ||
    { echo "FAILED: the run said: $(cat "$work/out")"; failed=1; }
  check "its indexes after the refusal" "$(indexes "$db")" 62
  statement=$(sed -n 's/.*then open the database again: \(UPDATE .*;\)$/\1/p' "$work/out" | head -n 1)
  run 0 "the refusal's statement in the sqlite3 shell" sqlite3 "$db" "$statement"
  expect 0 "the export after it" /File "$source_dir/examples/export-ingredients.vdp" \
    "IEF=$work/restored.csv" "ELF=$work/log.txt"
  check "the indexes after it" "$(indexes "$db")" 74
  check "the code renamed" "$(sqlite3 "$db" "SELECT COUNT(*) FROM BaseFoodUserCode WHERE UserCode = 'ex-butter 2'")" 1
  exit $failed
fi

pg_value() { tr ';' '\n' <<<"${2:-$VARDOLIN_TEST_PG}" | sed -n "s/^$1=//p"; }

if [ "$part" = move ]; then
  # Moving the database to another server as docs/DATABASE.md gives it: from the postgres part's
  # server (the old one, PG_RECIPES_OLD_SERVER) to the one of this run (the new one), which has
  # none of the old one's roles.
  export PGUSER=postgres
  old() { PGHOST="$(pg_value Host "$PG_RECIPES_OLD_SERVER")" PGPORT="$(pg_value Port "$PG_RECIPES_OLD_SERVER")" "$@"; }
  new() { PGHOST="$(pg_value Host)" PGPORT="$(pg_value Port)" "$@"; }
  new_server="Host=$(pg_value Host);Port=$(pg_value Port)"
  cd "$work"
  grants() {  # database: what the roles of the system may do in it
    new psql -X -tA -d "$1" -c "SELECT has_table_privilege('MKRole', 'basefoodname', 'INSERT'),
      has_table_privilege('MKRole', 'usecurity', 'INSERT'), has_table_privilege('MKRole', 'usecurity', 'SELECT'),
      has_table_privilege('MKAdmin', 'usecurity', 'INSERT')" | tr '|' ' '
  }
  # On the old server, a role that AddRole makes (a member of "MKRole") and a login in it.
  run 0 "a role and a login of the system on the old server" old psql -X -q -v ON_ERROR_STOP=1 -d vardolin \
    -c 'CREATE ROLE "Kitchen" NOLOGIN' -c 'GRANT "MKRole" TO "Kitchen"' -c 'CREATE ROLE bob LOGIN' -c 'GRANT "Kitchen" TO bob'
  # The docs' steps, each half on its server.
  steps=$(sed -n '/^  # on the old server$/,/^  ```$/{/```/d;s/^  //;p}' "$source_dir/docs/DATABASE.md")
  old_steps=$(sed -n '/^# on the old server$/,/^# on the new server$/p' <<<"$steps")
  new_steps=$(sed -n '/^# on the new server$/,$p' <<<"$steps")
  grep -q pg_dumpall <<<"$old_steps" && grep -q pg_restore <<<"$new_steps" ||
    { echo "FAILED: docs/DATABASE.md gives no steps to move a database"; failed=1; }
  run 0 "the old server's steps" old bash -e -c "$old_steps"

  # Without the roles, as a user met it: pg_restore fails every grant.
  run 0 "createdb on the new server" new createdb -E UTF8 -T template0 vardolin_without
  run 1 "pg_restore without the roles" new pg_restore -d vardolin_without vardolin.dump
  grep -q 'role "MKRole" does not exist' "$work/err" || { echo "FAILED: pg_restore failed otherwise"; failed=1; }
  new dropdb vardolin_without

  # The database alone: the two roles of the system and the owner, then the restore.
  run 0 "the roles of the system alone" new psql -X -q -v ON_ERROR_STOP=1 -d postgres \
    -c 'CREATE ROLE "MKRole" NOLOGIN' -c 'CREATE ROLE "MKAdmin" NOLOGIN' -c 'CREATE ROLE alice LOGIN'
  run 0 "createdb and pg_restore after them" new bash -e -c \
    'createdb -E UTF8 -T template0 -O alice vardolin && pg_restore -d vardolin vardolin.dump'
  check "what pg_restore said" "$(cat "$work/err")" ""
  check "the grants of the database alone" "$(grants vardolin)" "t f t t"
  run 0 "the version of the database alone" "$vardolin_db" version --postgres "Database=vardolin;$new_server"
  run 0 "the new server emptied again" new psql -X -q -v ON_ERROR_STOP=1 -d postgres \
    -c 'DROP DATABASE vardolin' -c 'DROP ROLE "MKRole", "MKAdmin", alice'

  # Every role of the old server first, as the docs give it.
  run 0 "the new server's steps" new bash -e -c "$new_steps"
  check "what they said besides the superuser that both servers have" \
    "$(grep -c 'ERROR:  role "postgres" already exists' "$work/err") $(grep -cv 'role "postgres" already exists' "$work/err")" "1 0"
  check "the grants" "$(grants vardolin)" "t f t t"
  check "the login of the system, through its role" \
    "$(new psql -X -tA -d postgres -c "SELECT pg_has_role('bob', 'MKRole', 'MEMBER')")" t
  run 0 "the version on the new server" "$vardolin_db" version --postgres "Database=vardolin;$new_server"
  "$vardolin_db" lists --postgres "Database=vardolin;$new_server" >"$work/moved-lists" 2>&1
  cmp -s "$work/lists" "$work/moved-lists" && echo "ok: the moved database's reference lists" ||
    { echo "FAILED: the moved database's reference lists differ"; failed=1; }
  check "the ingredients moved" "$(new psql -X -tA -d vardolin -c "SELECT COUNT(*) FROM BaseFoodName WHERE Type = 1")" 12
  exit $failed
fi

# PostgreSQL, on the server of this test's own.
export PGHOST="$(pg_value Host)" PGPORT="$(pg_value Port)" PGUSER=postgres
server="Host=$PGHOST;Port=$PGPORT"
tables() { psql -tA -d "$1" -c "SELECT COUNT(*) FROM pg_tables WHERE schemaname = 'public'"; }
cd "$work"

# A login that may not create roles makes the database its own, and is told what is missing.
run 0 "createuser alice" createuser alice
run 0 "createdb -O alice" createdb -E UTF8 -T template0 -O alice vardolin_alice
run 0 "create as a login without CREATEROLE" \
  "$vardolin_db" create --postgres "Database=vardolin_alice;$server;User=alice"
check "its line" "$(cat "$work/err")" \
  'This login may not create roles, so the roles "MKRole" and "MKAdmin" were not made and other logins cannot use the database yet: an administrator runs the statements of "Roles and security" in docs/DATABASE.md in it.'
check "the roles" "$(psql -tA -d postgres -c "SELECT COUNT(*) FROM pg_roles WHERE rolname IN ('MKRole', 'MKAdmin')")" 0
# The administrator's statements, as docs/DATABASE.md gives them.
sed -n '/^  ```sql$/,/^  ```$/p' "$source_dir/docs/DATABASE.md" | sed '1d;$d' >"$work/roles.sql"
[ -s "$work/roles.sql" ] || { echo "FAILED: docs/DATABASE.md gives no statements"; failed=1; }
run 0 "the administrator's statements" psql -X -q -v ON_ERROR_STOP=1 -d vardolin_alice -f "$work/roles.sql"
check "what they grant" "$(psql -tA -d vardolin_alice -c "SELECT has_table_privilege('MKRole', 'basefoodname', 'INSERT'),
  has_table_privilege('MKRole', 'usecurity', 'INSERT'), has_table_privilege('MKRole', 'usecurity', 'SELECT'),
  has_table_privilege('MKAdmin', 'usecurity', 'INSERT')" | tr '|' ' ')" "t f t t"

# A database in another encoding than UTF8 is refused before anything is written.
for encoding in SQL_ASCII LATIN1; do
  name="vardolin_$(tr 'A-Z' 'a-z' <<<"$encoding")"
  run 0 "createdb -E $encoding" createdb -E "$encoding" -T template0 --locale=C "$name"
  run 1 "create in $encoding" "$vardolin_db" create --postgres "Database=$name;$server"
  check "its line" "$(cat "$work/err")" \
    "The database uses the encoding $encoding: the database must use UTF8 (createdb -E UTF8 -T template0); nothing was changed."
  check "the tables it made" "$(tables "$name")" 0
done

# The README's recipe, with this server's socket folder and port.
run 0 "createdb -E UTF8 -T template0 vardolin" createdb -E UTF8 -T template0 vardolin
run 0 "vardolin-db create --postgres" "$vardolin_db" create --postgres "Database=vardolin;$server"
check "nothing on standard error" "$(cat "$work/err")" ""
"$vardolin_db" lists --postgres "Database=vardolin;$server" >"$work/lists" 2>&1
# The README's settings file: the program, and vardolin-db without an option, use that database
# (the port and the login come from PGPORT and PGUSER).
mkdir -p "$XDG_DATA_HOME/Tarq Research/vardolin"
printf '[DatabaseConnection]\nProvider=QPSQL\nServerName=%s\nDatabaseName=vardolin\n' "$PGHOST" \
  >"$XDG_DATA_HOME/Tarq Research/vardolin/VardolinSQL.ini"
run 0 "vardolin-db version by the settings" "$vardolin_db" version
run 0 "the example ingredients by the settings" "$vardolin" /File "$source_dir/examples/ingredients-create.vdp" \
  "IEF=$source_dir/examples/ingredients.txt" "ELF=$work/log.txt"
check "the ingredients stored" "$(psql -tA -d vardolin -c "SELECT COUNT(*) FROM BaseFoodName WHERE Type = 1")" 12

# Copies: pg_dump and pg_restore, the roles apart, and createdb -T.
run 0 "pg_dump -Fc" pg_dump -Fc -f vardolin.dump vardolin
run 0 "pg_dumpall --roles-only" pg_dumpall --roles-only -f roles.sql
grep -q '"MKRole"' roles.sql || { echo "FAILED: the roles' dump holds no MKRole"; failed=1; }
run 0 "createdb and pg_restore" bash -c \
  'createdb -E UTF8 -T template0 -O alice vardolin2 && pg_restore -d vardolin2 vardolin.dump'
run 0 "createdb -T" createdb -T vardolin vardolin3
for copy in vardolin2 vardolin3; do
  run 0 "$copy's version" "$vardolin_db" version --postgres "Database=$copy;$server"
  "$vardolin_db" lists --postgres "Database=$copy;$server" >"$work/copy-lists" 2>&1
  cmp -s "$work/lists" "$work/copy-lists" && echo "ok: $copy's reference lists" ||
    { echo "FAILED: $copy's reference lists differ"; failed=1; }
done

# Moving the database to a second server of the test's own.
# (From a folder that the server's own user may enter.)
(cd / && PG_RECIPES_OLD_SERVER="$VARDOLIN_TEST_PG" PG_RECIPES_WORK="$work" \
  "$source_dir/scripts/with-postgres" "$self" move "$vardolin" "$vardolin_db" "$source_dir") || failed=1
exit $failed
