#!/usr/bin/env bash
# Runs ctest in the current build folder under a virtual display (Xvfb, Mesa's software OpenGL);
# arguments go to ctest. A busy machine's X server now and then refuses a connection: a test that
# failed only because it could not reach its display, as its own output says, runs once more. Any
# other failure fails the run as it is.
set -euo pipefail
export LIBGL_ALWAYS_SOFTWARE=1

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT

status=0
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --output-on-failure -j2 --output-junit "$results/first.xml" "$@" || status=$?
if [ "$status" -eq 0 ] || [ ! -s "$results/first.xml" ]; then
  exit "$status"
fi

python3 - "$results/first.xml" "$results" <<'PY'
import re, sys, xml.etree.ElementTree as tree

# What the X clients of the suite print when the server does not take them: Qt's xcb platform,
# Xlib programs (xprop, xdotool, glxinfo), the private desktop of the window-manager tests, and
# xvfb-run itself.
display_unreachable = re.compile(
    r"could not connect to display|could not connect to any X display|cannot open display"
    r"|can't open display|unable to open display|Maximum number of clients reached"
    r"|the private X server did not start|openbox did not start on the private X server"
    r"|xvfb-run: error",
    re.IGNORECASE)

unreachable, other = [], []
for case in tree.parse(sys.argv[1]).getroot().iter("testcase"):
    if case.find("failure") is not None:
        output = case.findtext("system-out") or ""
        (unreachable if display_unreachable.search(output) else other).append(case.get("name"))
folder = sys.argv[2]
for name, names in (("unreachable", unreachable), ("other", other)):
    with open(f"{folder}/{name}", "w") as out:
        out.writelines(n + "\n" for n in names)
# The unreachable tests by their exact names, as a ctest -R expression.
with open(f"{folder}/again", "w") as out:
    out.write("|".join("^" + re.sub(r"([][\\^$.|?*+()])", r"\\\1", n) + "$" for n in unreachable))
PY

if [ -s "$results/other" ] || [ ! -s "$results/unreachable" ]; then
  exit "$status"
fi
echo "Could not reach the virtual display; these run once more:" >&2
cat "$results/unreachable" >&2
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure -j2 -R "$(cat "$results/again")"
