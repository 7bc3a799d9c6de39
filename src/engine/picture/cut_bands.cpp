#include "cut_bands.h"

#include "standing_outline.h"
#include "turned_outline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace globturn {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

class BandWriter {
public:
    BandWriter(std::vector<PicturePoint>& points, double arcStep)
        : points_(points), arcStep_(arcStep) {}

    // The band between an upper and a lower outline over [from, to], above the axis.
    void Write(std::size_t row, bool roughing, std::span<const OutlinePiece> upper,
               std::span<const OutlinePiece> lower, double from, double to) {
        if (!(to > from)) {
            return;
        }
        upper_.clear();
        lower_.clear();
        AppendPiecesBetween(upper_, upper, from, to, arcStep_);
        AppendPiecesBetween(lower_, lower, from, to, arcStep_);
        if (upper_.empty() || lower_.empty()) {
            return;
        }
        const auto first = static_cast<std::uint32_t>(points_.size());
        for (const OutlinePoint& p : upper_) {
            points_.push_back({p.X, std::max(p.Y, 0.0)});
        }
        const auto outer = static_cast<std::uint32_t>(points_.size()) - first;
        for (auto p = lower_.rbegin(); p != lower_.rend(); ++p) {
            points_.push_back({p->X, std::max(p->Y, 0.0)});
        }
        const auto count = static_cast<std::uint32_t>(points_.size()) - first;
        bands_.push_back({row, first, count, outer, roughing});
    }

    std::vector<CutBand> Bands() && { return std::move(bands_); }

private:
    std::vector<PicturePoint>& points_;
    double arcStep_;
    std::vector<OutlinePoint> upper_, lower_;
    std::vector<CutBand> bands_;
};

// Whether the stretch's cuts step along the bed: after any roughing passes, every row a finishing
// cut of one tool, each no further back than the one before, the valley tool's plunging.
bool StepsAlong(std::span<const CutRow> rows, std::size_t firstFinishing) {
    const CutHalf tool = rows[firstFinishing].Half;
    double place = -Infinity;
    for (std::size_t i = firstFinishing; i < rows.size(); ++i) {
        const CutRow& row = rows[i];
        const bool plunge = row.Half == CutHalf::First || row.XS <= row.XF;
        const double at = row.Half == CutHalf::First ? row.Touches.X : row.XF;
        if (row.Roughing || row.Half != tool || !plunge || at < place) {
            return false;
        }
        place = at;
    }
    return true;
}

class Bands {
public:
    Bands(const CutSchedule& schedule, std::vector<PicturePoint>& points, double arcStep)
        : rows_(schedule.Rows), tools_(CuttingToolsOf(schedule.Job)), standing_(tools_.BarRadius),
          writer_(points, arcStep) {}

    std::vector<CutBand> Run() && {
        for (std::size_t i = 0; i < rows_.size();) {
            std::size_t end = i + 1;
            while (end < rows_.size() && rows_[end].Stretch == rows_[i].Stretch) {
                ++end;
            }
            Stretch(i, end);
            i = end;
        }
        return std::move(writer_).Bands();
    }

private:
    void Stretch(std::size_t begin, std::size_t end) {
        std::size_t finishing = begin;
        while (finishing < end && rows_[finishing].Roughing) {
            ++finishing;
        }
        for (std::size_t k = begin; k < finishing; ++k) {
            Taken(k);
        }
        if (finishing == end) {
            return;
        }
        if (StepsAlong(rows_.subspan(finishing, end - finishing), 0)) {
            Slices(finishing, end);
            return;
        }
        for (std::size_t k = finishing; k < end; ++k) {
            Taken(k);
        }
    }

    // Exactly what the row's tool took from what stood.
    void Taken(std::size_t k) {
        underside_.clear();
        AppendToolUnderside(underside_, rows_[k], static_cast<std::int32_t>(k), tools_);
        if (!standing_.Take(underside_, taken_)) {
            return;
        }
        const std::vector<OutlinePiece> after = standing_.Over(taken_.From, taken_.To);
        writer_.Write(k, rows_[k].Roughing, taken_.Before, after, taken_.From, taken_.To);
    }

    // The stretch's cuts one beside the next: what they removed between what stood before the
    // first and what stands after the last, sliced at each cut's place (a facing cut's contact,
    // as a ball's picture always had it; a plunge's chuck-side face). The first slice begins
    // where the stretch first cut, the last ends where it last did.
    void Slices(std::size_t begin, std::size_t end) {
        double start = Infinity;
        double reach = 0;
        double lowest = Infinity;
        for (std::size_t k = begin; k < end; ++k) {
            underside_.clear();
            AppendToolUnderside(underside_, rows_[k], static_cast<std::int32_t>(k), tools_);
            if (!underside_.empty()) {
                start = std::min(start, underside_.front().X0);
                reach = std::max(reach, underside_.back().X1);
            }
            lowest = std::min(lowest, tools_.BarRadius - rows_[k].YF);
        }
        if (!(reach > start)) {
            return;
        }
        const double from = standing_.FirstAbove(start, lowest);
        if (!(from < reach)) {
            return;
        }
        const std::vector<OutlinePiece> before = standing_.Over(from, reach);
        double cutFrom = Infinity;
        double cutTo = -Infinity;
        for (std::size_t k = begin; k < end; ++k) {
            underside_.clear();
            AppendToolUnderside(underside_, rows_[k], static_cast<std::int32_t>(k), tools_);
            if (standing_.Take(underside_, taken_, false)) {
                cutFrom = std::min(cutFrom, taken_.From);
                cutTo = std::max(cutTo, taken_.To);
            }
        }
        if (!(cutTo > cutFrom)) {
            return;
        }
        // The last slice takes in the last cut's place, where that cut took nothing.
        const auto placeOf = [&](const CutRow& row) {
            return row.Half == CutHalf::First ? row.Touches.X : row.XF;
        };
        const double last = std::clamp(placeOf(rows_[end - 1]), cutTo, reach);
        const std::vector<OutlinePiece> after = standing_.Over(cutFrom, last);
        double left = cutFrom;
        for (std::size_t k = begin; k < end; ++k) {
            const double right = k + 1 == end ? last : std::clamp(placeOf(rows_[k]), left, cutTo);
            writer_.Write(k, false, before, after, left, right);
            left = right;
        }
    }

    std::span<const CutRow> rows_;
    CuttingTools tools_;
    StandingOutline standing_;
    StandingOutline::Taken taken_;
    std::vector<OutlinePiece> underside_;
    BandWriter writer_;
};

} // namespace

std::vector<CutBand> AppendCutBands(std::vector<PicturePoint>& points, const CutSchedule& schedule,
                                    double arcStep) {
    return Bands(schedule, points, arcStep).Run();
}

} // namespace globturn
