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
// reader does not know are passed over, so a later program may add inputs without a new version;
// a file of a newer version is refused.
#pragma once

#include "input_fields.h"
#include "report_columns.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace globturn {

// The version this program writes and the newest it reads.
constexpr int JobFileVersion = 1;

// Why a job's text cannot be read, in words for the user ("line 3 is not ...").
class JobFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct JobContents {
    CutInputs Inputs;     // in the "." separator; a field the file lacks has its start text
    ShownColumns Columns; // a column the file lacks has its start state
};

// The job's text, from texts as the user typed them in `decimalSeparator`.
std::string WriteJobText(const CutInputs& inputs, const ShownColumns& columns,
                         char decimalSeparator);

// Reads a job's text. Throws JobFileError for a text that is no job file, or one that holds a
// value the window could not show (a choice it does not offer).
JobContents ReadJobText(std::string_view text);

// A text of the job file as the user of `decimalSeparator` types it, and back: "." and the
// separator change places in a decimal field's text; any other field's text stays.
std::string DecimalTextIn(const InputField& field, std::string text, char from, char to);

// Every field's text of `inputs` (kept in the "." separator) in `decimalSeparator`.
CutInputs InputsIn(const CutInputs& inputs, char decimalSeparator);

} // namespace globturn
