#!/usr/bin/env bash
# The Debian package, made by CPack from a built tree and checked as apt and lintian see it:
#   deb_check.sh BUILD_DIR VERSION
# Everything lies under /usr (the programs, the PDF, graph and print modules, the manual, the sample, the
# desktop entry, the MIME type, the icons, the metainfo, the man pages, copyright and
# changelog); the control fields name the package, its version, this machine's
# architecture, the library packages the binaries need and qt6-wayland as a recommendation;
# the binaries are stripped; lintian finds no error; and plenvora-calc unpacked from it
# writes a PDF through the module it ships.
set -u
build=${1:?usage: deb_check.sh BUILD_DIR VERSION}
version=${2:?usage: deb_check.sh BUILD_DIR VERSION}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack -G DEB" >&2
  exit 1
fi
deb=$(find "$work/out" -maxdepth 1 -name '*.deb' | head -n1)
[ -n "$deb" ] || { cat "$work/cpack.log" >&2; echo "FAIL: cpack made no .deb" >&2; exit 1; }
echo "package: $(basename "$deb")"

# Contents: all under /usr, and every piece of the program there.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|/$||' >"$work/contents"
outside=$(grep -v -e '^\.$' -e '^\./usr$' -e '^\./usr/' "$work/contents")
[ -z "$outside" ] || fail "files outside /usr: $outside"
for f in bin/plenvora bin/plenvora-calc lib/plenvora/plenvora_pdf.so \
         lib/plenvora/plenvora_graphs.so lib/plenvora/plenvora_print.so share/plenvora/help/index.html share/plenvora/Sample.BGT \
         share/applications/plenvora.desktop share/mime/packages/plenvora.xml \
         share/metainfo/org.plenvora.Plenvora.metainfo.xml \
         share/icons/hicolor/scalable/apps/plenvora.svg share/icons/hicolor/48x48/apps/plenvora.png \
         share/man/man1/plenvora.1 share/man/man1/plenvora-calc.1 \
         share/doc/plenvora/copyright share/doc/plenvora/changelog.gz; do
  grep -qx "\./usr/$f\(\.gz\)\?" "$work/contents" || fail "the package lacks /usr/$f"
done

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = plenvora ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
# From the binaries (dpkg-shlibdeps), not a list kept by hand.
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 \
           libqt6charts6 libqt6datavisualization6 qt6-qpa-plugins; do
  echo "$depends" | grep -q "\(^\|, \)$lib\( (\|,\|$\)" || fail "Depends lacks $lib: $depends"
done
echo "$(field Recommends)" | grep -q 'qt6-wayland' || fail "Recommends: $(field Recommends)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(field Description | wc -l)" -gt 1 ] || fail "the Description has no long text"

# Unpacked: stripped binaries that run, the PDF module found from bin/.
dpkg-deb -x "$deb" "$work/root"
for f in usr/bin/plenvora usr/bin/plenvora-calc usr/lib/plenvora/plenvora_pdf.so \
         usr/lib/plenvora/plenvora_graphs.so usr/lib/plenvora/plenvora_print.so; do
  file "$work/root/$f" | grep -q ', stripped' || fail "$f is not stripped"
done
export LANG=C.UTF-8 TZ=UTC HOME=$work/home
calc=$work/root/usr/bin/plenvora-calc
"$calc" --version | grep -q "$version" || fail "plenvora-calc --version from the package"
if "$calc" loan --principal 1000 --rate 5 --term 1 --format pdf --output "$work/loan.pdf" \
     2>"$work/pdf.err"; then
  head -c 5 "$work/loan.pdf" | grep -q '%PDF-' || fail "--format pdf wrote no PDF"
else
  cat "$work/pdf.err" >&2
  fail "plenvora-calc --format pdf from the unpacked package"
fi

# lintian: no error (warnings are shown, not failed on).
if command -v lintian >/dev/null; then
  lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1
  cat "$work/lintian.log"
  if grep -q '^E: ' "$work/lintian.log"; then fail "lintian reports errors"; fi
else
  fail "lintian is not installed (scripts/deps installs it)"
fi

if [ $failures -ne 0 ]; then
  echo "deb_check: $failures failure(s)" >&2
  exit 1
fi
echo "deb_check: the package installs everything under /usr and lintian finds no error"
