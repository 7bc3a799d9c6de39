// The live picture of the profile and the report beside it, linked both ways: the picture is made
// afresh from the schedule at every rebuild, its selected cut follows the report's caret, and a
// click on a cut in the picture puts the caret on that cut's line.
#pragma once

#include "cut_schedule.h"
#include "profile_picture.h"

#include <QMetaObject>

#include <cstddef>
#include <optional>

class QPlainTextEdit;
class QTextBlock;

namespace globturn {

class ProfilePictureView;

class PictureLink {
public:
    // `schedule` and `decimalSeparator` are the window's, read at every call.
    PictureLink(const CutSchedule& schedule, const char& decimalSeparator,
                QPlainTextEdit& reportArea, ProfilePictureView& view);
    ~PictureLink();
    PictureLink(const PictureLink&) = delete;
    PictureLink& operator=(const PictureLink&) = delete;

    // The picture of the schedule just computed, whose report puts row N on the line
    // `reportHeaderLines` + N. Call before the report's text goes in.
    void ShowSchedule(std::size_t reportHeaderLines);

    // The same in two steps, so that a large picture can be described on a second thread while
    // the report area takes the text: WaitForPicture, then Describe on that thread (it reads the
    // schedule alone), then Show. Meanwhile the caret's moves wait for the new picture.
    void WaitForPicture() { pictureComing_ = true; }
    ProfilePicture Describe();
    void Show(ProfilePicture described, std::size_t reportHeaderLines);

    // Selects the cut of the report line the caret is on.
    void ShowCaretCut();

    // The picture of the last schedule, with the caret's cut selected.
    const ProfilePicture& Picture() const { return picture_; }

private:
    std::optional<std::size_t> CutOfLine(const QTextBlock& block) const;
    void PutCaretOnCut(std::size_t row);

    const CutSchedule& schedule_;
    const char& decimalSeparator_;
    QPlainTextEdit& reportArea_;
    ProfilePictureView& view_;
    QMetaObject::Connection caretMoves_;
    std::size_t reportHeaderLines_ = 0; // row N of the schedule is the report's line this + N
    ProfilePicture picture_;
    ProfilePicture spare_;       // the picture before, its memory used again
    bool pictureComing_ = false; // the new schedule's picture is still being described
};

} // namespace globturn
