// Reads the PCM samples of a RIFF/WAVE file block by block. Used by one playback thread.
#pragma once

#include "gui/IfAudioLine.h"

#include <QtCore/QFile>
#include <QtCore/QString>

namespace kelp::gui {

class WavStream {
public:
    // Opens path and reads its header; throws (ExceptionUtil) when the file is missing, is no
    // WAVE file or holds a sample encoding that is not plain PCM or float.
    explicit WavStream(const QString &path);

    const AudioFormat &getFormat() const { return i_oFormat; }
    // Up to maxBytes of samples, whole frames only; empty at the end of the data.
    QByteArray read(qint64 maxBytes);

private:
    QFile i_oFile;
    AudioFormat i_oFormat;
    qint64 i_lRemaining = 0;
};

} // namespace kelp::gui
