// A job file (*.globturn): every input of the window and the columns it shows, in a small
// INI-style UTF-8 text, so that a job comes back whole. Its lines:
//
//   [Job]
//   Version = 1
//   BarDiameter = 25
//   ...
//
// A key is an input field's or a column's name. Decimal texts are kept with "." as their
// separator whatever the user's, so a file reads the same on every machine. A value that begins
// or ends with a blank, or begins with a double quote, stands between double quotes. Keys the
// reader does not know are passed over, so a later program may add inputs without a new version,
// and the user hears of each (a typo, as often as not); a file of a newer version is refused, and
// so is a value longer than the window's field holds.
#pragma once

#include "input_fields.h"
#include "report_columns.h"

#include <cstddef>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace globturn {

// The version this program writes and the newest it reads.
constexpr int JobFileVersion = 1;

// The longest value a job's line may give: what the window's field holds (in UTF-16 units, as
// the field counts them). The window would cut a longer one short and read what is left.
constexpr std::size_t MaxJobValueLength = 32767;

// Why a job's text cannot be read, in words for the user ("line 3 is not ...").
class JobFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Something the user hears of when the job is opened: a key passed over, or a value that gives
// no number of its own. Text: "line 3: ...".
struct JobNote {
    std::size_t Line = 0;
    std::string Field; // the input it is about; empty for a key passed over
    std::string Text;
};

struct JobContents {
    CutInputs Inputs;     // in the "." separator; a field the file lacks has its start text
    ShownColumns Columns; // a column the file lacks has its start state
    // The line of each input the file gives, by field name.
    std::map<std::string, std::size_t, std::less<>> Lines;
    std::vector<JobNote> PassedOver; // the keys of [Job] the reader does not know
};

// The job's text, from texts as the user typed them in `decimalSeparator`.
std::string WriteJobText(const CutInputs& inputs, const ShownColumns& columns,
                         char decimalSeparator);

// Reads a job's text. Throws JobFileError for a text that is no job file, or one that holds a
// value the window could not show (a choice it does not offer, a value longer than its field).
JobContents ReadJobText(std::string_view text);

// What the user hears of a job read, in the order of its lines: each key passed over and each
// value that gives no number of its own ("line 7: PlannerCuts = 1e9 reads as 0: no table").
std::vector<JobNote> JobNotes(const JobContents& job);

// A text of the job file as the user of `decimalSeparator` types it, and back: "." and the
// separator change places in a decimal field's text; any other field's text stays.
std::string DecimalTextIn(const InputField& field, std::string text, char from, char to);

// Every field's text of `inputs` (kept in the "." separator) in `decimalSeparator`.
CutInputs InputsIn(const CutInputs& inputs, char decimalSeparator);

} // namespace globturn
