/*
 * Decodes pictures on a helper thread ahead of the time they are asked for. Paths are queued as
 * tickets by add, start runs the helper over them in order, and take claims a ticket's picture or
 * reports that the caller must read the file itself. One lock per queue guards the waiting list
 * and the state and picture of its tickets, and it is free while a picture decodes.
 */
#include "editor/EditPicturePrefetch.h"

#include "gui/ImageUtil.h"

#include "foundation/logging/ThreadOwner.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace kelp::editor {

struct EditPicturePrefetch::Ticket {
    enum class State { WAITING, DECODING, DECODED, TAKEN };
    // Keeps the queue, and so its lock, alive after the prefetch object is gone. A queued ticket
    // and the queue hold each other until the ticket is popped or stop clears the list.
    std::shared_ptr<Queue> pQueue;
    QString sPath;
    State eState = State::WAITING;
    QImage oImage;
};

struct EditPicturePrefetch::Queue {
    std::mutex oLock;
    std::condition_variable oDecoded;
    std::deque<std::shared_ptr<Ticket>> oWaiting_l;
    bool bStopped = false;
};

namespace {

// The helper's loop: the pictures in order until none is left or it is stopped.
void decodeWaiting(const std::shared_ptr<EditPicturePrefetch::Queue> &queue,
                   const std::stop_token &stop)
{
    using State = EditPicturePrefetch::Ticket::State;
    std::unique_lock lock(queue->oLock);
    while (!queue->bStopped && !stop.stop_requested() && !queue->oWaiting_l.empty()) {
        const std::shared_ptr<EditPicturePrefetch::Ticket> ticket = queue->oWaiting_l.front();
        queue->oWaiting_l.pop_front();
        if (ticket->eState != State::WAITING)
            continue;
        ticket->eState = State::DECODING;
        // Unlocked while decoding, so add, stop and take on other tickets do not wait for the
        // file.
        lock.unlock();
        QImage image;
        try {
            image = gui::ImageUtil::readImage(ticket->sPath);
        } catch (...) {
            // Left to the GUI thread's own reading, which reports what fails.
            image = QImage();
        }
        lock.lock();
        ticket->oImage = std::move(image);
        // Set after a failed decode too, since take waits as long as the state is DECODING.
        ticket->eState = State::DECODED;
        queue->oDecoded.notify_all();
    }
    // The helper does not come back, so tickets added from now on are TAKEN at once.
    queue->bStopped = true;
    queue->oDecoded.notify_all();
}

} // namespace

EditPicturePrefetch::EditPicturePrefetch() : i_pQueue(std::make_shared<Queue>()) {}

EditPicturePrefetch::~EditPicturePrefetch()
{
    stop();
}

std::shared_ptr<EditPicturePrefetch::Ticket> EditPicturePrefetch::add(const QString &path)
{
    auto ticket = std::make_shared<Ticket>();
    ticket->pQueue = i_pQueue;
    ticket->sPath = path;
    std::scoped_lock lock(i_pQueue->oLock);
    if (i_pQueue->bStopped)
        ticket->eState = Ticket::State::TAKEN;
    else
        i_pQueue->oWaiting_l.push_back(ticket);
    return ticket;
}

int EditPicturePrefetch::countWaiting() const
{
    std::scoped_lock lock(i_pQueue->oLock);
    int waiting = 0;
    for (const std::shared_ptr<Ticket> &ticket : i_pQueue->oWaiting_l)
        if (ticket->eState == Ticket::State::WAITING)
            ++waiting;
    return waiting;
}

bool EditPicturePrefetch::start()
{
    // The helper gets its own share of the queue and can outlive this object.
    const std::shared_ptr<Queue> queue = i_pQueue;
    if (foundation::ThreadOwner::getInstance().start(
            [queue](std::stop_token stop) { decodeWaiting(queue, stop); }))
        return true;
    // Without a helper the waiting tickets are given up, so each take returns at once with
    // nothing.
    stop();
    return false;
}

void EditPicturePrefetch::stop()
{
    std::scoped_lock lock(i_pQueue->oLock);
    i_pQueue->bStopped = true;
    for (const std::shared_ptr<Ticket> &ticket : i_pQueue->oWaiting_l)
        if (ticket->eState == Ticket::State::WAITING)
            ticket->eState = Ticket::State::TAKEN;
    i_pQueue->oWaiting_l.clear();
}

std::optional<QImage> EditPicturePrefetch::take(Ticket &ticket)
{
    std::unique_lock lock(ticket.pQueue->oLock);
    ticket.pQueue->oDecoded.wait(lock,
                                 [&ticket] { return ticket.eState != Ticket::State::DECODING; });
    const bool decodedHere = ticket.eState == Ticket::State::DECODED;
    // From here the helper skips a ticket it has not started, and a second take gives nothing.
    ticket.eState = Ticket::State::TAKEN;
    QImage image = std::move(ticket.oImage);
    ticket.oImage = QImage();
    if (!decodedHere || image.isNull())
        return std::nullopt;
    return image;
}

} // namespace kelp::editor
