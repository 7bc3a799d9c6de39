/*
 * Picks contacts on the finished work out of the schedule's rows and pairs them by position,
 * computing no new points. TouchesItsStretch is the filter both lists share: a row that fails it
 * neither forms a pair nor becomes the predecessor of a later row. LeftoverPairs keeps one
 * predecessor per stretch, while StepStarts keeps a single one across the whole schedule.
 * Tolerances are 1e-9 of the picture's size, so they scale with the work.
 */
#include "cut_contacts.h"

#include "picture_geometry.h"

#include <algorithm>

namespace globturn {
namespace {

bool SamePoint(const Contact& a, const Contact& b) {
    return a.X == b.X && a.R == b.R;
}

// Whether a contact stands on the finished work, as a valley layer's chuck-side contact does
// where a flank closes the valley, and not where the layer runs on to the end of the work.
bool OnTheWork(const Contact& contact, const Outline& finished, double size) {
    return DistanceToFinished(finished, {contact.X, contact.R}) <= 1e-9 * size;
}

} // namespace

bool ChuckSideOnTheWork(const CutRow& row, const Outline& finished, double size) {
    const Contact& chuckSide = row.TouchesChuckSide;
    // The distance test goes last because it walks every span of the outline.
    return row.Half == CutHalf::Second && chuckSide.X > row.Touches.X &&
           chuckSide.X <= std::max(row.XS, row.XF) + 1e-9 * size &&
           OnTheWork(chuckSide, finished, size);
}

bool TouchesItsStretch(const CutRow& row, const CutSchedule& schedule, double size) {
    if (row.Roughing) {
        return false;
    }
    // Without a listed stretch there is no start to measure from, so the contact counts; the test
    // also guards the index below.
    if (row.Stretch < 0 || static_cast<std::size_t>(row.Stretch) >= schedule.Stretches.size()) {
        return true;
    }
    const CutStretch& stretch = schedule.Stretches[static_cast<std::size_t>(row.Stretch)];
    return row.Touches.X >= stretch.From - 1e-9 * size;
}

std::vector<LeftoverPair> LeftoverPairs(const CutSchedule& schedule, double size) {
    const std::vector<CutRow>& rows = schedule.Rows;
    const Outline& finished = schedule.Finished;
    std::vector<LeftoverPair> pairs;
    // Indexed by stretch: the row of its latest counted cut, or -1 while it has none.
    std::vector<std::ptrdiff_t> lastOf;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const CutRow& row = rows[k];
        if (!TouchesItsStretch(row, schedule, size) || row.Stretch < 0) {
            continue;
        }
        const auto stretch = static_cast<std::size_t>(row.Stretch);
        if (lastOf.size() <= stretch) {
            lastOf.resize(stretch + 1, -1);
        }
        if (const std::ptrdiff_t p = lastOf[stretch]; p >= 0) {
            const CutRow& before = rows[static_cast<std::size_t>(p)];
            pairs.push_back({before.Touches, row.Touches, k});
            // Both layers need a chuck-side contact, and two layers sharing exactly the same one
            // would give a pair of no length.
            if (ChuckSideOnTheWork(before, finished, size) &&
                ChuckSideOnTheWork(row, finished, size) &&
                !SamePoint(before.TouchesChuckSide, row.TouchesChuckSide)) {
                pairs.push_back({before.TouchesChuckSide, row.TouchesChuckSide, k});
            }
        }
        lastOf[stretch] = static_cast<std::ptrdiff_t>(k);
    }
    // What remains in lastOf is each stretch's final counted cut; these pairs follow in order of
    // stretch number.
    for (const std::ptrdiff_t p : lastOf) {
        if (p < 0) {
            continue;
        }
        const CutRow& row = rows[static_cast<std::size_t>(p)];
        if (ChuckSideOnTheWork(row, finished, size)) {
            pairs.push_back({row.Touches, row.TouchesChuckSide, static_cast<std::size_t>(p)});
        }
    }
    return pairs;
}

std::vector<std::optional<std::size_t>> StepStarts(const CutSchedule& schedule, double size) {
    const std::vector<CutRow>& rows = schedule.Rows;
    std::vector<std::optional<std::size_t>> starts(rows.size());
    std::optional<std::size_t> last;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const bool touches = TouchesItsStretch(rows[k], schedule, size);
        // Contacts at X 5, 8, 3, 4 give none, row 0, none, row 2: the cut at 3 gets no start, yet
        // still becomes the start for 4.
        if (touches && last && rows[*last].Touches.X <= rows[k].Touches.X) {
            starts[k] = last;
        }
        if (touches) {
            last = k;
        }
    }
    return starts;
}

} // namespace globturn
