#pragma once

#include "platform/scene3d/FreeForm.h"

#include <QByteArray>
#include <QString>

// Loads the scrambled mesh basePath + ".3dt" (basePath without extension, e.g. ProgramDir +
// "data/helmet") into `mesh`: its mesh objects are replaced by those of the file, in file order,
// each with one face group per material; the file's materials are added to the mesh's material
// library in the order the file defines them (an entry of the same name is reused and takes the
// file's settings again). The mesh's LastLoadedFilename becomes basePath + ".3ds". Pending window
// events are processed afterwards, so that a start-up window stays responsive between loads.
// A missing or unreadable file or damaged content raises PlatformError; the mesh is then left
// as it was.
void LoadScrambledMesh(scene3d::FreeForm& mesh, const QString& basePath);

// Reads 3DS file bytes (already unscrambled) into `mesh` as LoadScrambledMesh does, without
// touching LastLoadedFilename or processing events. `sourceName` names the data in messages.
void LoadMesh3dsBytes(scene3d::FreeForm& mesh, const QByteArray& bytes3ds, const QString& sourceName);
