// KAV2_readme.htm beside the executable: the short manual the main window's Info tab opens.

#include "datagen/DataGenerator.h"
#include "datagen/FleetData.h"

namespace {

// The fleet list comes from the same tables as fleet.ini, so the readme names the ships the
// program ships with. Each name is HTML-escaped so that characters such as & or < do not break the
// markup.
QString ReadmeText() {
    QString ships;
    for (const FleetShip& ship : FleetShips())
        ships += QStringLiteral("<li>%1</li>\n").arg(ship.name.toHtmlEscaped());
    // The page text must contain no marker other than %1. QString::arg fills the lowest-numbered
    // marker it finds, so another %N in the page would receive the ship list instead.
    return QStringLiteral(R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>KAV 2 - readme</title>
<style>
body { font-family: "DejaVu Sans", sans-serif; max-width: 46em; margin: 2em auto; color: #1c2536;
       background: #eef1f6; line-height: 1.45; }
h1 { color: #11264a; border-bottom: 2px solid #d4b66a; padding-bottom: .2em; }
h2 { color: #11264a; margin-top: 1.6em; }
code { background: #dfe4ee; padding: 0 .25em; }
</style>
</head>
<body>
<h1>KAV 2 &mdash; Kavrasto 2</h1>
<p>KAV dresses a member of the Dravenhold Varn Corps in the corps' uniforms: a dress uniform, a duty
uniform and a pilot helmet, each with a live preview and a photo-quality picture rendered by
POV-Ray.</p>

<h2>1. Enter the member</h2>
<ul>
<li><b>Position and Rank</b>: choose the position first; it decides which ranks are offered and which
unit lists can be used. Choosing a rank enables the uniform buttons.</li>
<li><b>Wing and Squadron</b>: choose ship, wing and squadron, or tick <i>Elite Squadron</i> for a pilot
of an elite squadron.</li>
<li><b>Medals, Ribbons and FCHG</b>: pick a decoration on the left and set it on the right; choose the
rank in the Fleet Commander's Honor Guard below.</li>
<li><b>Import</b>: enter the member's PIN and press <i>import</i> to read the record from the corps
database. A member imported once can be remembered by name.</li>
</ul>
<p><b>New Profile</b>, <b>Open Profile</b> and <b>Save Profile</b> keep members in <code>.kav</code>
files (in the <code>settings</code> folder by default).</p>

<h2>2. Make the uniform</h2>
<p>Press <b>Dress Uniform</b>, <b>Duty Uniform</b> or <b>Pilot's Helmet</b> to open a designer. A pilot
needs a ship and a wing (an elite pilot a squadron) and a commodore a ship before a dress uniform can
be made. Hold the <b>right</b> mouse button while clicking a designer button with the left one to
render at once without opening the designer.</p>
<p>In a designer, move the camera and the light, set colours and options, then press
<b>Raytrace</b>. The picture appears in its own window; a right click saves it as PNG, BMP or JPEG.</p>

<h2>3. Configuration</h2>
<p><b>Configuration</b> sets where POV-Ray is found and the addresses of the corps database.</p>

<h2>The fleet</h2>
<p>The ships, wings and squadrons come from <code>settings/fleet.ini</code>. This copy lists:</p>
<ul>
%1</ul>
</body>
</html>
)")
        .arg(ships);
}

} // namespace

// The page is written directly into programDir, beside the executable, not into the data or
// settings folders.
DATAGEN_STEP("readme") {
    WriteTextFile(programDir.filePath(QStringLiteral("KAV2_readme.htm")), ReadmeText());
}
