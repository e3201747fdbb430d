#pragma once

#include <QByteArray>
#include <array>
#include <cstdint>

// The byte-wise scheme of the ".3dt" mesh files: two leading bytes that carry nothing, then the
// bytes of a 3DS file, payload byte k combined by exclusive or with key byte (k + 1) mod 23.
// The program and the data generator share this one table.
inline constexpr std::array<std::uint32_t, 23> MeshKeyTable = {
    0x5A, 0xC3, 0x17, 0x8E, 0x64, 0xF1, 0x2B, 0x99, 0x3D, 0xE7, 0x40, 0x06,
    0xB2, 0x7C, 0xD5, 0x11, 0x6F, 0xA8, 0x33, 0xCE, 0x85, 0x1A, 0xF9};

// The key index for payload byte k: 1, 2, ..., 22, 0, 1, ...
inline int MeshKeyIndex(qsizetype k) { return static_cast<int>((k + 1) % 23); }

// Applies the key to payload bytes (its own inverse).
QByteArray ApplyMeshKey(const QByteArray& payload);
// A ".3dt" file's bytes from a 3DS file's bytes.
QByteArray ScrambleMesh(const QByteArray& bytes3ds);
// The 3DS bytes held in a ".3dt" file (the first two bytes dropped; a shorter file gives nothing).
QByteArray UnscrambleMesh(const QByteArray& bytes3dt);
