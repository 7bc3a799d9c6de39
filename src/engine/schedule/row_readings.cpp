/*
 * Turns the tool positions already in a table's rows into what a machinist dials in. DialsOf picks
 * the dial settings out of the job. ReadRows then walks the rows in order, since each row's moves
 * are measured from the one before, and works on the table in place.
 */
#include "row_readings.h"

#include "cut_schedule.h"

namespace globturn {

// A cross dial that reads the diameter gets scale 2, so a depth YF of 1.5 is looked up as 3.
Dials DialsOf(const CutJob& job) {
    return {{job.LongDivPerTurn, job.LongDistPerDiv, job.LongOrigin, job.LongPositiveFeed, false,
             "Longitudinal"},
            {job.CrossDivPerTurn, job.CrossDistPerDiv, job.CrossOrigin, job.CrossPositiveFeed, true,
             "Cross feed"},
            job.CrossDialReadsDiameter ? 2.0 : 1.0};
}

void ReadRows(std::vector<CutRow>& rows, const Dials& dials, bool whole) {
    const auto read = whole ? ReadWholeDial : ReadDial;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        CutRow& row = rows[i];
        row.N = static_cast<std::int32_t>(i);
        if (i > 0) {
            row.DX = row.XF - rows[i - 1].XF;
            row.DY = row.YF - rows[i - 1].YF;
        } else {
            row.DX = 0;
            row.DY = 0;
        }
        DialReading longitudinal;
        DialReading cross;
        DialReading stop;
        try {
            longitudinal = read(row.XF, dials.Long);
            // A cross dial graduated on the diameter moves the tool half its distance per
            // division.
            cross = read(dials.CrossScale == 1 ? row.YF : dials.CrossScale * row.YF, dials.Cross);
            stop = read(row.XS, dials.Long);
        } catch (...) {
            // The failing row already has its number and moves but no readings, so it is dropped
            // along with all the rows after it.
            rows.resize(i); // the rows before it stand, as the table shows them
            throw;
        }
        row.XT = longitudinal.Turns;
        row.XD = longitudinal.Divisions;
        row.YT = cross.Turns;
        row.YD = cross.Divisions;
        row.ST = stop.Turns;
        row.SD = stop.Divisions;
    }
}

} // namespace globturn
