#pragma once

// Rendering from the command line:
//
//     kav2 ... --render dress|duty|helmet|case [--profile FILE] [--scene-only] [--output FILE]
//
// "--render" presses the piece's button on the main window (its checks and messages apply), opens
// the designer out of sight (its show runs, nothing appears), loads the designer profile FILE with
// the designer's "load" (after a member, the helmet's nametag keeps the member's callsign), and
// presses "Raytrace". "--scene-only" stops once the scene file and the
// pictures it refers to are written. "--output" saves the picture as the output window's "save..."
// does, the format chosen by the extension (.png, .bmp, .jpg, .gif); a PNG or bitmap is the file
// POV-Ray wrote, taken as it is. Without it the picture stays at data/<piece>.bmp in the program
// folder.

#include <QString>

class QTextStream;

struct BatchRenderOptions {
    QString piece;       // "dress", "duty", "helmet", "case"; empty: no render
    QString profileFile; // --profile FILE
    bool sceneOnly = false;
    QString outputFile; // --output FILE
};

// The option values; each returns why a value is wrong, or an empty text.
QString SetBatchRenderPiece(BatchRenderOptions& options, const QString& piece);
QString SetBatchRenderProfile(BatchRenderOptions& options, const QString& file);
QString SetBatchRenderSceneOnly(BatchRenderOptions& options);
QString SetBatchRenderOutput(BatchRenderOptions& options, const QString& file);
// Checks the options together: the others need "--render"; "--scene-only" makes no picture to save.
QString CheckBatchRenderOptions(const BatchRenderOptions& options);

// Runs the render on a running program whose windows exist. forMember: a member was opened or
// imported first, and the helmet's nametag keeps that member's callsign when a profile is loaded
// (without a member the profile's nametag text is used, as the designer's "load" does). Messages
// go to err (the caller has routed the message boxes there). Returns 0 when done, 2 when the
// button refused, the profile or the render failed, or the picture could not be saved.
int RunBatchRender(const BatchRenderOptions& options, bool forMember, QTextStream& err);
