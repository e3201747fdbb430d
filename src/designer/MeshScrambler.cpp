/*
 * Converts between 3DS bytes and the .3dt layout by adding or dropping the two-byte header and
 * combining the payload with the shared key table.
 */
#include "designer/MeshScrambler.h"

QByteArray ApplyMeshKey(const QByteArray& payload) {
    QByteArray out(payload.size(), Qt::Uninitialized);
    for (qsizetype k = 0; k < payload.size(); ++k)
        out[k] = static_cast<char>(static_cast<unsigned char>(payload[k]) ^
                                   static_cast<unsigned char>(MeshKeyTable[MeshKeyIndex(k)] & 0xFF));
    return out;
}

QByteArray ScrambleMesh(const QByteArray& bytes3ds) { return QByteArray("K2", 2) + ApplyMeshKey(bytes3ds); }

QByteArray UnscrambleMesh(const QByteArray& bytes3dt) {
    // A file of only the header, or less, holds no payload.
    if (bytes3dt.size() <= 2)
        return {};
    return ApplyMeshKey(bytes3dt.mid(2));
}
