// The window's inputs bound to the engine's tables: each input's text and each column's tick are
// read from the control of its own name, and a spin box holds the table's range.
#include "input_binding.h"
#include "outline_points_table.h"
#include "window_fixture.h"

#include <QAbstractButton>
#include <QtTest>

#include <map>
#include <memory>
#include <string>

namespace {

// Checks that the names in the engine's tables lead to the right controls. Two tests walk a table,
// set the control named by each entry and compare what InputBinding reads back under that name;
// the third compares the spin boxes with the table's limits and starting text. Since the tables
// drive the loops, a field or column added to them is looked for in the window as well.
QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

class InputBindingTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<globturn::WindowFixture> window_;

private slots:
    void initTestCase() { globturn::PrepareWindowTests(); }

    void init() {
        // A new window for each test, so the values set by one cannot pass for the starting values
        // that another checks.
        window_ = std::make_unique<globturn::WindowFixture>();
        window_->form = window_->Open();
    }

    void cleanup() { window_.reset(); }

    // Every control is given a value of its own, away from its start, so that a control read as
    // another field's shows.
    void readInputs_takesEachFieldFromTheControlOfItsName() {
        TBallForm& form = *window_->form;
        std::map<std::string, std::string> expected;
        int n = 0;
        // The running number n makes the typed values differ: the first field, if typed, gets 41
        // and the second 42, so two controls read the wrong way round cannot agree by chance.
        for (const globturn::InputField& field : globturn::InputFields()) {
            const std::string name(field.Name);
            ++n;
            // A new kind of input needs a case here; without one its fields get no entry in
            // expected and are not compared.
            switch (field.Kind) {
            case globturn::InputKind::Decimal:
            case globturn::InputKind::OptionalDecimal:
            case globturn::InputKind::DivisionsPerTurn:
            case globturn::InputKind::Count:
                expected[name] = std::to_string(40 + n);
                globturn::Find<QLineEdit>(form, name.c_str())
                    ->setText(QString::fromStdString(expected[name]));
                break;
            case globturn::InputKind::Flag: {
                auto* box = globturn::Find<QCheckBox>(form, name.c_str());
                box->setChecked(!box->isChecked());
                expected[name] = box->isChecked() ? "1" : "0";
                break;
            }
            case globturn::InputKind::Ranged: {
                auto* spin = globturn::Find<QSpinBox>(form, name.c_str());
                // The table's maximum is used because a spin box would clamp a number outside its
                // range, and the text read back would then differ from the one set.
                spin->setValue(field.Maximum);
                expected[name] = std::to_string(field.Maximum);
                break;
            }
            case globturn::InputKind::Points:
                // n is in both points, so each outline is distinct, and the second point has three
                // numbers, so both lengths of point are covered.
                expected[name] = std::to_string(n) + " 20; " + std::to_string(40 + n) + " 10 -5";
                globturn::Find<globturn::OutlinePointsTable>(form, name.c_str())
                    ->SetText(QString::fromStdString(expected[name]));
                break;
            case globturn::InputKind::Choice: {
                // Checks the button of the last choice and expects the word the table pairs with
                // it, not the button's name or label.
                const globturn::InputChoice& last = field.Choices.back();
                globturn::Find<QAbstractButton>(form, std::string(last.Control).c_str())
                    ->setChecked(true);
                expected[name] = std::string(last.Text);
                break;
            }
            }
        }
        // Read once, after every control is set, so a control that disturbed another one's value
        // would show here.
        const globturn::CutInputs read = globturn::InputBinding(form).ReadInputs();
        for (const auto& [name, text] : expected) {
            QCOMPARE(read.Text(name), text);
        }
    }

    // Two patterns, each the other's opposite, so that every box is seen ticked and unticked.
    void readShownColumns_takesEachColumnFromTheBoxOfItsName() {
        TBallForm& form = *window_->form;
        const auto columns = globturn::ReportColumns();
        for (const bool odd : {false, true}) {
            for (std::size_t i = 0; i < columns.size(); ++i) {
                // With odd false the columns 0, 2, 4 are ticked, with odd true 1, 3, 5. Each box
                // is set both times, so nothing is left over from the first pattern.
                globturn::Find<QCheckBox>(form, std::string(columns[i].Name).c_str())
                    ->setChecked((i % 2 == 1) == odd);
            }
            const globturn::ShownColumns shown = globturn::InputBinding(form).ReadShownColumns();
            for (std::size_t i = 0; i < columns.size(); ++i) {
                QCOMPARE(shown.IsShown(columns[i].Name), (i % 2 == 1) == odd);
            }
        }
    }

    void rangedField_spinBoxHoldsTheTablesRangeAndStart() {
        for (const globturn::InputField& field : globturn::InputFields()) {
            if (field.Kind != globturn::InputKind::Ranged) {
                continue;
            }
            auto* spin = globturn::Find<QSpinBox>(*window_->form, std::string(field.Name).c_str());
            QCOMPARE(spin->minimum(), field.Minimum);
            QCOMPARE(spin->maximum(), field.Maximum);
            // The table holds the start as text, so the spin box's number is turned into text for
            // the comparison.
            QCOMPARE(QString::number(spin->value()), FromView(field.DefaultText));
        }
    }
};

QTEST_MAIN(InputBindingTest)
#include "input_binding_test.moc"
