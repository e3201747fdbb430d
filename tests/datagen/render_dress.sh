#!/usr/bin/env bash
# Renders the dress uniform from the generated data with sample members, for a look:
#   tests/datagen/render_dress.sh [program folder] [output folder] [width]
# The program folder defaults to build/kav2; the pictures go to the output folder (default: a
# temporary one, printed). Decorations that other include files bring are left out.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
program="${1:-$here/build/kav2}"
out="${2:-$(mktemp -d)}"
width="${3:-640}"
height=$((width * 4 / 3))
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$program/data/." "$work/"
# The rack's include comes with the ribbons; an empty one stands in when it is not there yet.
[ -f "$work/ribbons_g.inc" ] || : > "$work/ribbons_g.inc"
render() { # name position rank category ship wing squad trim pad fchg cloth
  local name=$1
  sed -e "s|&BGCOLOUR&|0.08, 0.09, 0.11|gI" \
      -e "s|&SPOTLIGHTCOLOUR&|1, 0.97, 0.92|gI" \
      -e "s|&ENVLIGHTCOLOUR&|0.46, 0.48, 0.52|gI" \
      -e "s|&CAMERA&|-330, -1180, 260|gI" \
      -e "s|&TARGET&|0, -40, 60|gI" \
      -e "s|&LIGHT&|1518.5, -1247.4, 1750.1|gI" \
      -e "s|&SHADOWLESS&||gI" \
      -e "s|&CLOTH&|${11}|gI" \
      -e "s|&POSITION&|$2|gI" \
      -e "s|&RANKROTATE&|-18.8939990997314,0.351000010967255,7.92899990081787|gI" \
      -e "s|&RANKTRANSLATE&|51.3199996948242,-131.973007202148,213.126998901367|gI" \
      -e "s|&RANK&|$3|gI" \
      -e "s|&CATEGORY&|$4|gI" \
      -e "s|&SHIP&|$5|gI" \
      -e "s|&WING&|$6|gI" \
      -e "s|&SQUAD&|$7|gI" \
      -e "s|&TRIMCOLOUR&|$8|gI" \
      -e "s|&MAB[A-Z]*&|0|gI" \
      -e "s|&PADINCLUDE&|#include \"$9\"|gI" \
      -e "s|&FCHGINCLUDE&|${10:+#include \"fchg_g.inc\"}|gI" \
      -e "s|&FCHG&|${10:+object { ${10} \}}|gI" \
      -e "s|&[A-Z]*INCLUDE&||gI" \
      -e "s/&SABER&//gI" -e "s/&GOEDAGGER&//gI" -e "s/&MEDALS&//gI" -e "s/&RIBBONS&//gI" \
      "$work/dress.tpt" > "$work/$name.pov"
  (cd "$work" && povray "+I$name.pov" "+O$out/$name.png" "+W$width" "+H$height" -D +Q9 +A0.3 \
     2> "$work/$name.log") || { tail -20 "$work/$name.log"; return 1; }
  echo "$out/$name.png"
}
# A squadron patch needs its mask, which the scene writer makes beside the picture.
mask() { convert "$work/squads/$1.png" -alpha extract -threshold 50% "$work/squads/$1_mask.gif"; }
mask Tempest
render plain FM SL line "DSC Sovereign" "Wing I" Tempest red pad_g.inc "" 0
render commodore COM RA flag "HC Challenge" "" "" gold pad_braids_g.inc pldn 0
render admiral FC GA flag "" "" "" gold pad_braids_g.inc impr 0
