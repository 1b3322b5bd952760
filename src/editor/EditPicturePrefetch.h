// Decodes job pictures (previews, thumbnails) on a helper thread while the editor's window is
// being made, in the order they are handed in, so the window's first paint finds most of the
// pictures it shows decoded. The GUI thread hands the pictures in and starts the helper; a picture
// is then taken from its ticket: decoded (waiting while the helper is at it), or none when the
// helper has not begun it, which it then never begins (the caller decodes it itself). stop() lets
// the helper finish the picture it is at and begin no other. It decodes exactly as the editor's
// own reading does (ImageUtil::readImage); a file that is missing or does not decode gives none,
// so the caller's own reading reports it. Hand-in, start, stop and take on one thread; the helper
// is an owned background thread.
#pragma once

#include <QtCore/QString>
#include <QtGui/QImage>

#include <memory>
#include <optional>

namespace kelp::editor {

class EditPicturePrefetch {
public:
    struct Queue;
    // One picture handed in.
    struct Ticket;

    EditPicturePrefetch();
    // Stops the helper (it ends on its own with the picture it is at).
    ~EditPicturePrefetch();
    EditPicturePrefetch(const EditPicturePrefetch &) = delete;
    EditPicturePrefetch &operator=(const EditPicturePrefetch &) = delete;

    // The picture file at path, decoded after those handed in before it.
    std::shared_ptr<Ticket> add(const QString &path);
    // Pictures handed in and not yet begun or taken.
    int countWaiting() const;
    // The helper begins with the first picture; false when no thread could be had (nothing is
    // decoded then, and every ticket gives none).
    bool start();
    void stop();

    // The ticket's picture, once: decoded, or none (not begun, or it did not decode).
    static std::optional<QImage> take(Ticket &ticket);

private:
    std::shared_ptr<Queue> i_pQueue;
};

} // namespace kelp::editor
