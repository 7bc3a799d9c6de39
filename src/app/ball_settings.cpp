// TBallForm's settings: the dial graduations, the column choices and the folder last saved to,
// read while the window is created and written while it is destroyed.
#include "Ball.h"

#include "number_text.h"
#include "report_paths.h"

namespace {

constexpr std::string_view Section = "LatheData";
constexpr std::int32_t FlagDefault = 1;
const QString ReportFileName = QStringLiteral("Data.rtf");

struct TextSetting {
    std::string_view key;
    QLineEdit* Ui::TBallForm::*field;
    std::string_view defaultText;
};

struct FlagSetting {
    std::string_view key;
    QCheckBox* Ui::TBallForm::*box;
};

// In the order the file is read and written.
constexpr TextSetting TextSettings[] = {
    {"LongDivPerTurn", &Ui::TBallForm::LongDivPerTurn, "100"},
    {"LongDistPerDiv", &Ui::TBallForm::LongDistPerDiv, "0.025"},
    {"CrossDivPerTurn", &Ui::TBallForm::CrossDivPerTurn, "100"},
    {"CrossDistPerDiv", &Ui::TBallForm::CrossDistPerDiv, "0.025"},
};

constexpr FlagSetting FlagSettings[] = {
    {"XF", &Ui::TBallForm::XF}, {"DX", &Ui::TBallForm::DX}, {"YF", &Ui::TBallForm::YF},
    {"DY", &Ui::TBallForm::DY}, {"WD", &Ui::TBallForm::WD}, {"XT", &Ui::TBallForm::XT},
    {"YT", &Ui::TBallForm::YT},
};

constexpr std::string_view LastDirKey = "LastDir";

QString Read(const globturn::ProfileFile& profile, std::string_view key,
             std::string_view defaultText) {
    return QString::fromStdString(profile.ReadString(Section, key, defaultText));
}

} // namespace

void TBallForm::LoadSettings() {
    const globturn::ProfileFile profile = globturn::ReadSettingsFile(settingsLocation_.FilePath);
    for (const TextSetting& setting : TextSettings) {
        (ui.*setting.field)->setText(Read(profile, setting.key, setting.defaultText));
    }
    for (const FlagSetting& setting : FlagSettings) {
        // Any integer but 0 sets the box; a text that is no integer leaves it set.
        const std::string stored = profile.ReadString(Section, setting.key, "1");
        (ui.*setting.box)->setChecked(globturn::StrToIntDef(stored, FlagDefault) != 0);
    }
    const QString lastDir =
        Read(profile, LastDirKey, settingsLocation_.DefaultLastDir.toStdString());
    ProfileFileName = lastDir + ReportFileName;
}

void TBallForm::SaveSettings() {
    // Other sections, keys and comments of the file stay as they were.
    globturn::ProfileFile profile = globturn::ReadSettingsFile(settingsLocation_.FilePath);
    for (const TextSetting& setting : TextSettings) {
        profile.WriteString(Section, setting.key, (ui.*setting.field)->text().toStdString());
    }
    for (const FlagSetting& setting : FlagSettings) {
        profile.WriteString(Section, setting.key, (ui.*setting.box)->isChecked() ? "1" : "0");
    }
    profile.WriteString(Section, LastDirKey, globturn::FolderPart(ProfileFileName).toStdString());
    globturn::WriteSettingsFile(settingsLocation_.FilePath, profile);
}
