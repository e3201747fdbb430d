#pragma once

// The program run from a command line, without a display and without showing a window:
//
//     kav2 [--member FILE | --pin N] [--save-member FILE]
//          [--render dress|duty|helmet|case [--profile FILE] [--scene-only] [--output FILE]]
//
// Every step runs through the same handlers as the user's clicks in the desktop program; messages
// that would appear in a box go to standard error. More steps join by adding a field to
// BatchOptions, a row to the option table and a step to RunBatch.

#include "app/BatchRender.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

class QTextStream;

struct BatchOptions {
    QString memberFile;        // --member FILE: open as "Open Profile" would
    std::optional<int> pin;    // --pin N: import as "import" would
    QString saveMemberFile;    // --save-member FILE: save as "Save Profile" would
    BatchRenderOptions render; // --render PIECE and its options (app/BatchRender.h)
    bool help = false;         // --help
};

struct BatchOption {
    const char* name;      // "--member"
    const char* valueName; // "FILE"; nullptr for an option without a value
    const char* help;
    // Stores the value; returns why it is wrong, or an empty text.
    QString (*apply)(BatchOptions& options, const QString& value);
};

std::span<const BatchOption> BatchOptionTable();

struct BatchArguments {
    BatchOptions options;
    QString error; // empty when the arguments are good
};

// The arguments after the program name.
BatchArguments ParseBatchArguments(const QStringList& arguments);
QString BatchUsage();

enum BatchExitStatus { BatchDone = 0, BatchWrongArguments = 1, BatchFailed = 2 };

// The program's entry when it is given arguments: parses them, starts the application without a
// display, creates the program's windows without showing them, runs the work and returns the exit status.
int RunBatchMode(int argc, char* argv[]);

// Before the application object of a run without a display: the offscreen platform, and only the
// toolkit's critical errors on standard error.
void PrepareWindowlessApplication();

// The work on a running program whose windows exist: open, import, save, render, in this order. The import
// log goes to out, one line per line; messages go to err.
int RunBatch(const BatchOptions& options, QTextStream& out, QTextStream& err);
