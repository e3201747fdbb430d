#!/usr/bin/env bash
# Renders a fully decorated chest with the generated data (24 ribbons, five medals with devices,
# both neck orders, both stars, saber and dagger) to look at: look-decorations.sh OUT.png [WIDTH]
# [front|side|chest|rack|neck|stars|low]. The dress template dresses a decorated Fleet Admiral when
# the data has one; otherwise, or when BODY is set, the duty uniform stands in for the wearer, BODY
# replacing its object (BODY='// none' for none).
set -euo pipefail
out=$(realpath -m "$1")
width=${2:-640}
view=${3:-front}
body=${BODY-}
data="$(dirname "$0")/../build/kav2/data"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$data"/. "$work"/
if [ "$view" = side ]; then camera="<-520, -700, 40>"; target="<-20, -60, 40>"; angle=48
elif [ "$view" = chest ]; then camera="<70, -520, 200>"; target="<45, -140, 170>"; angle=24
elif [ "$view" = rack ]; then camera="<60, -400, 215>"; target="<50, -135, 190>"; angle=12
elif [ "$view" = neck ]; then camera="<0, -520, 300>"; target="<0, -90, 270>"; angle=20
elif [ "$view" = stars ]; then camera="<-300, -520, 170>"; target="<-150, -90, 160>"; angle=24
elif [ "$view" = low ]; then camera="<0, -900, -150>"; target="<0, -60, -180>"; angle=40
else camera="<30, -760, 200>"; target="<10, -100, 180>"; angle=34; fi
ribbons=""
keys=(moi-dc mot-bh mot-rh mot-gh is-pw is-gw is-sw is-bw is-pr is-gr is-sr is-br loc-ps dfc-gw moc-doc
      moc-poc moc-goc moc-soc moc-boc cos coe col cob ov-12e)
for k in $(seq 0 23); do
  ribbons+="object { P_r$k texture { T_r_${keys[$k]//-/_} } }"$'\n'
done
if [ -f "$work/dress.tpt" ] && [ -z "${BODY-}" ]; then
  # The dress template of a decorated Fleet Admiral with the rack at its full height (six rows).
  medals=$'object { P_gs_5_1 }\nobject { P_ss_5_2 }\nobject { P_bs_5_3 }\nobject { P_pc_5_4 }\nobject { P_ism_5_5 }'
  medalincs=$'#include "medal_g.inc"\n#include "gs_g.inc"\n#include "ss_g.inc"\n#include "bs_g.inc"\n#include "pc_g.inc"\n#include "ism_g.inc"'
  MEDALS="$medals" MEDALINCS="$medalincs" RIBBONS="$ribbons" CAMERA="${camera//[<>]/}" TARGET="${target//[<>]/}" \
  python3 - "$work/dress.tpt" "$work/look.pov" <<'PY'
import os, re, sys
text = open(sys.argv[1], newline='').read()
values = {
    'BGCOLOUR': '0.08, 0.09, 0.11', 'SPOTLIGHTCOLOUR': '1, 0.97, 0.92', 'ENVLIGHTCOLOUR': '0.46, 0.48, 0.52',
    'CAMERA': os.environ['CAMERA'], 'TARGET': os.environ['TARGET'], 'LIGHT': '1518.5, -1247.4, 1750.1',
    'SHADOWLESS': '', 'CLOTH': '2', 'POSITION': 'FC', 'RANK': 'FA', 'CATEGORY': 'flag', 'SHIP': '',
    'WING': '', 'SQUAD': '', 'TRIMCOLOUR': 'gold',
    'RANKROTATE': '-25.6240005493164,0.264999985694885,7.68100023269653',
    'RANKTRANSLATE': '50.3260002136230,-124.832000732422,230.479003906250',
    'MABGS': '3', 'MABSS': '6', 'MABBS': '0', 'MABPC': '11', 'MABISM': '1',
    'PADINCLUDE': '#include "pad_braids_g.inc"', 'FCHGINCLUDE': '#include "fchg_g.inc"',
    'SABERINCLUDE': '#include "saber1_g.inc"', 'MOHINCLUDE': '#include "moh_g.inc"',
    'OORINCLUDE': '#include "oor_g.inc"', 'ICGOEINCLUDE': '#include "ic_goe_g.inc"',
    'MEDALSINCLUDE': os.environ['MEDALINCS'], 'FCHG': 'object { impr }', 'SABER': 'object { saber1_right }',
    'GOEDAGGER': 'object { dagger_left }', 'MEDALS': os.environ['MEDALS'], 'RIBBONS': os.environ['RIBBONS'],
}
for key, value in values.items():
    text = re.sub('&' + key + '&', lambda m: value, text, flags=re.I)
open(sys.argv[2], 'w').write(text)
PY
else
cat > "$work/look.pov" <<POV
#version 3.7;
global_settings { assumed_gamma 1.0 max_trace_level 6 }
#declare ClothLevel = 2;
background { srgb <0, 0, 0.125> }
camera { perspective location $camera right -x*image_width/image_height sky z
         angle $angle look_at $target }
light_source { <1518, -647, 1750> color srgb 1 area_light <220, 0, 0>, <0, 0, 220>, 4, 4
               adaptive 1 jitter circular orient }
#macro EnvLight(Place) light_source { Place color srgb <0.5, 0.46, 0.42> * 1.3 shadowless } #end
EnvLight(<-2600, 2271.51, 873.55>) EnvLight(<-2600, -391.369, 873.55>)
EnvLight(<-1000, -2856.398, 874.013>) EnvLight(<2600, -2856.398, 874.13>)
EnvLight(<2600, -214.673, 873.55>) EnvLight(<2600, 2271.51, 873.55>)
sphere { 0, 20000 hollow no_image no_shadow
  texture { pigment { gradient z color_map { [0 srgb 0.04] [0.48 srgb 0.2] [0.515 srgb 0.95]
    [0.56 srgb 0.4] [1 srgb 0.12] } scale 40000 translate -20000 * z } finish { emission 1 diffuse 0 } } }
#include "duty_tex.inc"
#include "duty_uniform.inc"
${body:-object { DutyUniform }}
#declare MabGS = 3; #declare MabSS = 6; #declare MabBS = 0; #declare MabPC = 11; #declare MabISM = 1;
#include "ribbons_g.inc"
#include "saber1_g.inc"
#include "moh_g.inc"
#include "oor_g.inc"
#include "ic_goe_g.inc"
#include "medal_g.inc"
#include "gs_g.inc"
#include "ss_g.inc"
#include "bs_g.inc"
#include "pc_g.inc"
#include "ism_g.inc"
object { saber1_right }
object { dagger_left }
object { P_gs_5_1 } object { P_ss_5_2 } object { P_bs_5_3 } object { P_pc_5_4 } object { P_ism_5_5 }
$ribbons
POV
fi
height=$((width * 4 / 3))
(cd "$work" && povray +Ilook.pov +O"$out" +W"$width" +H"$height" -D +Q9 +A0.2 >/dev/null 2>"$work/log") ||
  { tail -20 "$work/log"; exit 1; }
echo "$out"
