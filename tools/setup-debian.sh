#!/usr/bin/env bash
# Installs the Debian packages the build needs; does nothing when they are all present.
set -euo pipefail
# fonts-noto-cjk: the Japanese interface texts; xvfb, xauth and libx11-dev: the tests that start the
# program on a real X server and look at its windows from outside; libxtst-dev: those that click into
# it there as a user would; nodejs: the tests that check and run the generated After Effects script;
# poppler-utils: the printing test reads its PDF back; clang-format-14: the check that every source
# keeps the house layout; lld: links the sanitized test executables in a fraction of the time;
# clang-14 and libclang-rt-14-dev: the sanitized test build and the fuzz targets.
# fonts-liberation2 and fonts-ipafont-gothic: the free families with the glyph widths of "Arial",
# "Courier New" and "MS UI Gothic" (IPAPGothic: MS P Gothic's widths, whose proportional Latin the
# UI Gothic shares), which the program draws in their place; fonts-dejavu-core and -extra: the
# sans-serif and monospace families of the tests' own font set (tests/fonts.conf); fonts-noto-cjk is
# also the taller Japanese fallback of the print tests' second font set (tests/fonts-tall-japanese.conf).
# libsimdjson-dev: the project and XDTS readers parse a file's bytes with it, without a tree of Qt's.
# zlib1g-dev: the project writer compresses memo pictures with it.
# libfontconfig-dev: the start reads the font configuration on a thread while the toolkit starts.
# qttranslations5-l10n: Qt's own texts (stock buttons, file and colour dialogs) in the interface's language.
# libxdamage-dev: the typing benchmark times each key to the last change of the window's pixels, which
# the X server's DAMAGE extension reports.
packages=(cmake g++ ninja-build ccache qtbase5-dev libopencv-dev clang-14 libclang-rt-14-dev clang-format-14 lld
          fonts-noto-cjk fonts-liberation2 fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra
          xvfb xauth libx11-dev libxtst-dev nodejs poppler-utils libsimdjson-dev zlib1g-dev libfontconfig-dev
          qttranslations5-l10n libxdamage-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
