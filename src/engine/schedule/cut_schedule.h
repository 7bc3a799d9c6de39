// The stepped cuts that turn a ball from round bar: one row per cut from the pole towards the
// equator, with the depth, the increments, the work diameter and both dial readings.
#pragma once

#include "arithmetic_faults.h"
#include "cut_job.h"
#include "cut_plan.h"
#include "dial_reading.h"
#include "outline.h"
#include "profile_cuts.h"
#include "second_half.h"
#include "stretch_cuts.h"
#include "stretches.h"
#include "tool_position.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace globturn {

// One computed cut. The turn counts are whole numbers kept as doubles: a travel of billions of
// turns is still counted, and the report writes them in a decimal form anyway.
struct CutRow {
    std::int32_t N = 0;
    double XF = 0;
    double DX = 0;
    double YF = 0;
    double DY = 0;
    double WD = 0;
    double LH = 0; // the leftover since the last cut (see leftover.h); 0 on the first row
    double XT = 0;
    double XD = 0;
    double YT = 0;
    double YD = 0;
    // Where the cut touches the finished work: along the bed from the end face and from the
    // axis. The sharp corner stands on it (XF and WD / 2); a rounded one does not.
    Contact Touches;
    // Which tool cuts it: the facing tool (First) or the valley tool (Second).
    CutHalf Half = CutHalf::First;
    // Where the row's traverse stops along the bed, read like XF: the valley tool's chuck-side
    // face at the end of its traverse (XF itself for a plunge), the end face for the facing tool;
    // and its longitudinal reading there.
    double XS = 0;
    double ST = 0;
    double SD = 0;
    // A valley layer's touch on its chuck-side flank (its end-side one is Touches).
    Contact TouchesChuckSide;
    std::int32_t Stretch = 0; // its stretch in CutSchedule::Stretches
    // A pass at the Largest Depth Of Cut before a row that would cut deeper.
    bool Roughing = false;
};

// Hands out the rows one at a time, each complete before the next is computed, in four stages:
// the plan says where the cut touches the ball, the outline gives the ball's radius there, the
// tool stands for that contact (and leaves the leftover since the last one), and the dials are
// read for the tool's place. The first three are worked in the frame of the arc the cuts shape
// (profile_cuts.h), the dials in the work's.
class CutScheduler {
public:
    // For a job whose profile the cuts can step (a job that makes its form).
    CutScheduler(const CutJob& job, const ProfileCuts& cuts);

    // The next row, or nothing once the schedule has ended. Throws CutError for an arithmetic
    // fault, a dial with fewer than one division per turn, or a schedule past MaxCuts.
    std::optional<CutRow> Next();

    // Set when the square root of a negative number ended the schedule ("sqrt: DOMAIN error").
    const std::optional<std::string>& SquareRootError() const { return squareRootError_; }

private:
    std::optional<CutRow> End();
    // The next cut of the plan, then, when the job has a neck, the second half's.
    std::optional<PlannedCut> NextPlanned();
    void StartSecondHalf();
    double LeftoverSince(const Contact& previous, CutHalf previousHalf, const Contact& current,
                         CutHalf half) const;

    CutJob job_;
    ProfileCuts cuts_; // the frame, the tool in it, the start and the neck
    std::unique_ptr<CutPlan> plan_;
    double barRadius_; // in the work's frame
    DialSetting longDial_;
    DialSetting crossDial_;
    std::int32_t cutNumber_ = 0;
    std::optional<ToolPosition> previous_;
    std::optional<Contact> previousContact_;
    std::optional<CutHalf> previousHalf_;
    std::vector<Contact> firstHalf_; // kept for the second half's mirror images, in the frame
    std::optional<SecondHalfPlan> secondHalf_;
    std::optional<std::string> squareRootError_;
    bool ended_ = false;
};

// How a computed schedule ended.
enum class ScheduleEnd {
    NoTable,          // the inputs ask for no table (an increment of 0): the report is empty
    NoForm,           // the inputs make no form of work: FormProblem says why
    Complete,         // the last cut was reached
    Fault,            // an arithmetic fault or a limit ended it; Message says which
    SquareRootDomain, // the square root of a negative number ended it; Message is its text
};

// The inputs ask for no table, or make no form: there are no rows, and no header either.
inline bool MakesNoTable(ScheduleEnd end) {
    return end == ScheduleEnd::NoTable || end == ScheduleEnd::NoForm;
}

// The band a first half that stopped short of its end leaves above the ball: past its last cut,
// up to the equator or to where the ball leaves a thinner bar, where no cut reaches.
struct UncutBand {
    double Leftover = 0;
    std::int32_t AfterCut = 0; // the first half's last cut
};

// A stretch as the table cuts it: which, with which tool from which row on, and what its tool
// cannot reach.
struct CutStretch {
    StretchKind Kind = StretchKind::Flank;
    int Number = 1;
    double From = 0;
    double To = 0;
    bool SecondHalf = false; // a ball's second half, named so in the report
    std::size_t FirstRow = 0;
    std::optional<Unreached> Left;
};

// A whole schedule: the job it was computed for, every row up to its end, and how it ended.
struct CutSchedule {
    CutJob Job;
    Outline Finished; // the finished outline of the job's form
    std::vector<CutRow> Rows;
    std::vector<CutStretch> Stretches;
    ScheduleEnd End = ScheduleEnd::NoTable;
    std::string Message;
    std::optional<UncutBand> Band; // of a complete schedule whose first half stopped short
};

// Computes every row of the job. Never throws for what the inputs do: faults end the schedule
// and are recorded in it, with the rows before them.
CutSchedule ComputeSchedule(const CutJob& job);

// The same into a schedule computed before, keeping its rows' memory: a rebuild at every
// keystroke then neither grows nor maps the room for tens of thousands of rows afresh. Once
// `stop` is requested it returns at its next row or pass, the schedule unfinished: a caller that
// asks it to stop wants the table no more.
void RecomputeSchedule(const CutJob& job, CutSchedule& schedule, std::stop_token stop = {});

// The rows where the plan places them, whatever the dials can be set to.
void RecomputePlannedSchedule(const CutJob& job, CutSchedule& schedule, std::stop_token stop = {});

} // namespace globturn
