#!/usr/bin/env bash
# What `cmake --install` ships, checked in a prefix of its own as a packager or a user who
# installs by hand would find it:
#   install_check.sh BUILD_DIR
# The programs, the PDF, graph and print modules, the manual with its pictures, the sample budget, the desktop
# entry, the budget file type, the metainfo, the icons and the man pages are in place; the
# entry and the metainfo validate, and the desktop's MIME database built from the prefix
# gives .bgt files to the entry; plenvora-calc from the prefix writes a PDF and opens the installed sample;
# plenvora-calc takes its settings from the user's configuration folder, a file beside the
# program serving only as everyone's default; and the installed program, run by whoever
# runs this check (the superuser in CI) on an X display of its own, saves its settings into
# the user's configuration folder and writes nothing into the prefix.
set -u
build=${1:?usage: install_check.sh BUILD_DIR}
work=$(mktemp -d)
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
# Another account must be able to read the prefix (see as_reader below).
chmod 755 "$work"
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
check_file() { [ -f "$prefix/$1" ] || fail "missing $1"; }

if ! cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  cat "$work/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi

# The files, where desktops, man and the programs look for them.
for f in bin/plenvora bin/plenvora-calc share/plenvora/Sample.BGT share/plenvora/help/index.html \
         share/applications/plenvora.desktop share/metainfo/org.plenvora.Plenvora.metainfo.xml \
         share/icons/hicolor/scalable/apps/plenvora.svg share/mime/packages/plenvora.xml; do
  check_file "$f"
done
# Man pages go compressed where gzip is found at build time.
man_page() { for f in "$prefix/share/man/man1/$1" "$prefix/share/man/man1/$1.gz"; do
  [ -f "$f" ] && { echo "$f"; return; }; done; }
for page in plenvora.1 plenvora-calc.1; do
  [ -n "$(man_page $page)" ] || fail "missing share/man/man1/$page"
done
for f in bin/plenvora bin/plenvora-calc; do
  [ -x "$prefix/$f" ] || fail "$f is not executable"
done
pdf_module=$(find "$prefix" -name 'plenvora_pdf*.so' -path '*/plenvora/*' | head -n1)
[ -n "$pdf_module" ] || fail "the PDF module is not installed under lib*/plenvora"
# The graph screen's and the printer's modules, where plenvora looks for them from bin/:
# ../lib*/plenvora, beside the PDF module. They take the program's own code from the
# program, which must export all they need.
if command -v nm >/dev/null; then
  nm -D --defined-only "$prefix/bin/plenvora" | awk '{print $3}' | sort -u >"$work/exported"
fi
for name in plenvora_graphs.so plenvora_print.so; do
  module=$(find "$prefix" -name "$name" -path '*/plenvora/*' | head -n1)
  if [ -z "$module" ]; then
    fail "$name is not installed under lib*/plenvora"
  elif [ "$(dirname "$module")" != "$(dirname "$pdf_module")" ]; then
    fail "$name is not beside the PDF module: $module"
  elif [ -f "$work/exported" ]; then
    nm -D --undefined-only "$module" | awk '{print $2}' | grep -E '^_Z(T[VIS])?N8plenvora' |
      sort -u >"$work/wanted"
    missing=$(comm -23 "$work/wanted" "$work/exported")
    [ -z "$missing" ] || fail "$name needs what the program does not export: $missing"
  fi
done
for size in 16 32 48 64 128 256; do
  icon=share/icons/hicolor/${size}x${size}/apps/plenvora.png
  check_file "$icon"
  if [ -f "$prefix/$icon" ] && command -v file >/dev/null; then
    file "$prefix/$icon" | grep -q "PNG image data, $size x $size" ||
      fail "$icon is not $size x $size: $(file -b "$prefix/$icon")"
  fi
done

# Every picture the manual shows is installed with it.
manual=$prefix/share/plenvora/help
for image in $(grep -o '<img [^>]*src="[^"]*"' "$manual/index.html" | sed 's/.*src="\([^"]*\)"/\1/'); do
  [ -f "$manual/$image" ] || fail "the manual shows $image, which is not installed"
done

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/plenvora.desktop" || fail "desktop-file-validate"
fi
# A file manager opens budget files with the entry: the entry takes the file and names the
# type, and the type built into the prefix's MIME database claims both spellings of .bgt.
entry=$prefix/share/applications/plenvora.desktop
grep -qx 'Exec=plenvora %f' "$entry" || fail "the desktop entry's Exec does not take a file"
grep -qx 'MimeType=application/x-plenvora-budget;' "$entry" || fail "the desktop entry names no budget type"
for glob in '*.bgt' '*.BGT'; do
  grep -qF "<glob pattern=\"$glob\"/>" "$prefix/share/mime/packages/plenvora.xml" ||
    fail "the budget file type does not claim $glob"
done
if command -v update-mime-database >/dev/null; then
  if update-mime-database "$prefix/share/mime" 2>"$work/mime.err"; then
    # The database folds the two spellings into one pattern matched in any case (a ":cs"
    # flag would make it case-sensitive).
    grep -qx 'application/x-plenvora-budget:\*\.bgt' <(cut -d: -f2- "$prefix/share/mime/globs2") ||
      fail "the MIME database does not give *.bgt, in any case, to application/x-plenvora-budget"
  else
    cat "$work/mime.err" >&2
    fail "update-mime-database rejects share/mime/packages/plenvora.xml"
  fi
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$prefix/share/metainfo/org.plenvora.Plenvora.metainfo.xml" \
    >"$work/appstream.log" 2>&1 || { cat "$work/appstream.log" >&2; fail "appstreamcli validate"; }
fi
if command -v man >/dev/null; then
  for page in plenvora plenvora-calc; do
    file=$(man_page $page.1)
    [ -n "$file" ] || continue
    MANWIDTH=80 man -l "$file" 2>"$work/man.err" | grep -q "$page" ||
      { cat "$work/man.err" >&2; fail "the man page of $page does not render"; }
  done
fi

calc=$prefix/bin/plenvora-calc
export LANG=C.UTF-8 TZ=UTC
"$calc" --version >/dev/null || fail "plenvora-calc --version"
# The PDF module is found from bin/ in ../lib*/plenvora.
if "$calc" loan --principal 150000 --rate 6.5 --term 30 --view annual --format pdf \
     --output "$work/loan.pdf" 2>"$work/pdf.err"; then
  head -c 5 "$work/loan.pdf" | grep -q '%PDF-' || fail "--format pdf wrote no PDF"
else
  cat "$work/pdf.err" >&2
  fail "plenvora-calc --format pdf from the prefix"
fi
# The installed sample: 6 income and 12 expense records (samples/Sample.BGT).
sample=$prefix/share/plenvora/Sample.BGT
if "$calc" budget "$sample" --format json >"$work/sample.json" 2>"$work/sample.err"; then
  python3 - "$work/sample.json" <<'EOF' || fail "the installed sample does not read as 6 + 12 records"
import json, sys
budget = json.load(open(sys.argv[1]))
counts = (len(budget["income"]["records"]), len(budget["expenses"]["records"]))
sys.exit(0 if counts == (6, 12) else 1)
EOF
else
  cat "$work/sample.err" >&2
  fail "plenvora-calc budget on the installed sample"
fi

# Settings: the currency symbol plenvora-calc puts before the amounts tells which file it read.
# Installed, the user's file wins over the one beside the program, whoever runs it and
# whether or not bin/ may be written; without one the file beside it is everyone's default.
home=$work/home
mkdir -p "$home/.config/Plenvora"
printf '"ZZ",0,""\r\n' >"$home/.config/Plenvora/Personal.pvs"
printf '"BB",0,""\r\n' >"$prefix/bin/Personal.pvs"
symbol() {
  env HOME="$home" XDG_CONFIG_HOME= "$calc" loan --principal 1000 --rate 5 --term 1 2>&1 |
    grep -o -m1 'ZZ\|BB'
}
got=$(symbol)
[ "$got" = ZZ ] || fail "installed: plenvora-calc used '${got:-no symbol}', not the config folder's ZZ"
mv "$home/.config/Plenvora/Personal.pvs" "$work/saved.pvs"
got=$(symbol)
[ "$got" = BB ] || fail "installed, no user file: plenvora-calc used '${got:-no symbol}', not the default BB beside it"
rm "$prefix/bin/Personal.pvs"

# The desktop program from the prefix starts, finds nothing missing and keeps running, also
# with a budget file given as a file manager gives it; --help, --version and a wrong option
# answer without a display.
if [ -x "$prefix/bin/plenvora" ]; then
  for args in "" "$sample"; do
    QT_QPA_PLATFORM=offscreen HOME="$home" timeout 3 "$prefix/bin/plenvora" $args >"$work/gui.log" 2>&1
    status=$?
    [ $status -eq 124 ] || { cat "$work/gui.log" >&2; fail "the installed plenvora $args ended at start ($status)"; }
  done
  env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/plenvora" --help 2>&1 | grep -q '^usage: plenvora \[FILE\]' ||
    fail "plenvora --help"
  [ "$(env -u DISPLAY "$prefix/bin/plenvora" --version 2>&1)" = "plenvora $("$calc" --version | grep -o '[0-9][0-9.]*' | head -n1)" ] ||
    fail "plenvora --version: $(env -u DISPLAY "$prefix/bin/plenvora" --version 2>&1)"
  env -u DISPLAY "$prefix/bin/plenvora" --open "$sample" >/dev/null 2>"$work/usage.err"
  status=$?
  [ $status -eq 2 ] && grep -q 'unknown option --open' "$work/usage.err" ||
    fail "plenvora --open: status $status, $(head -n1 "$work/usage.err")"
fi

# The installed program saves its settings (Personali&ze Settings, then E&xit to Menu, then
# E&xit from Program, typed as a user would) into the configuration folder of whoever runs
# it, the superuser too, and nothing in the prefix changes.
if [ -x "$prefix/bin/plenvora" ] && command -v xdotool >/dev/null && command -v Xvfb >/dev/null; then
  settings_home=$work/settings-home
  mkdir -p "$settings_home"
  find "$prefix" -printf '%P %s %T@\n' | sort >"$work/prefix.before"
  HOME="$settings_home" XDG_CONFIG_HOME= PREFIX="$prefix" WORK="$work" \
    "$(dirname "$0")/own_display.sh" bash -c '
      wait_until() { for _ in $(seq 200); do eval "$1" && return 0; sleep 0.05; done; return 1; }
      shown() { xdotool search --name "^$1\$" >/dev/null 2>&1; }
      QT_QPA_PLATFORM=xcb "$PREFIX/bin/plenvora" >"$WORK/settings-gui.log" 2>&1 &
      program=$!
      wait_until "shown \"Plenvora Win95\"" || { echo "no menu"; kill $program; exit 1; }
      window=$(xdotool search --name "^Plenvora Win95\$" | head -n1)
      # No window manager: the keyboard goes where the pointer is.
      xdotool mousemove --window "$window" 50 50
      xdotool key alt+z
      wait_until "shown Personalize" || { echo "no settings page"; kill $program; exit 1; }
      xdotool key alt+x
      wait_until "[ -f \"$HOME/.config/Plenvora/Personal.pvs\" ]" || { echo "nothing saved"; kill $program; exit 1; }
      wait_until "shown \"Plenvora Win95\"" || { echo "no menu again"; kill $program; exit 1; }
      xdotool key alt+x
      wait_until "! kill -0 $program 2>/dev/null" || { echo "did not end"; kill $program; exit 1; }
      wait $program
    ' >"$work/settings-drive.log" 2>&1 ||
    { cat "$work/settings-drive.log" "$work/settings-gui.log" >&2; fail "the installed program did not save its settings and end"; }
  [ -f "$settings_home/.config/Plenvora/Personal.pvs" ] ||
    fail "the installed program ($(id -un)) did not save into ~/.config/Plenvora"
  find "$prefix" -printf '%P %s %T@\n' | sort >"$work/prefix.after"
  diff "$work/prefix.before" "$work/prefix.after" >"$work/prefix.diff" ||
    { cat "$work/prefix.diff" >&2; fail "the installed program ($(id -un)) wrote into its prefix"; }
fi

if [ $failures -ne 0 ]; then
  echo "install_check: $failures failure(s)" >&2
  exit 1
fi
echo "install_check: all installed files in place and working"
