#pragma once

#include "ui_uVodav19.h"

#include "model/uClassVodav19.h"

#include <QString>
#include <variant>
#include <vector>

// The one table that ties the case record to the window's controls, with the two orders that
// walk the patient's inputs: the load sets them in LoadOrder(), clearing resets them in
// ClearOrder(). Both orders matter, because setting a box or button runs the dependent-field
// rules at once. Controls are named through the generated design class, so a control renamed in
// the design and not here fails the build.

enum class BindKind { Edit, IntegerEdit, Check, Radio, Combo, Date, Memo };

// A control of the window, as a member of the design class.
using BoundControl =
    std::variant<QLineEdit * Ui::TForm_KSN_Vodav19::*, QCheckBox * Ui::TForm_KSN_Vodav19::*,
                 QRadioButton * Ui::TForm_KSN_Vodav19::*, QComboBox * Ui::TForm_KSN_Vodav19::*,
                 TDateEdit * Ui::TForm_KSN_Vodav19::*, TMemo * Ui::TForm_KSN_Vodav19::*>;

// The widget behind a bound control on a given window.
QWidget* ControlOf(const Ui::TForm_KSN_Vodav19& form, const BoundControl& control);

// The record's property behind a row, by its type.
struct TextProperty
{
    QString (TVodav19::*get)() const;
    void (TVodav19::*set)(const QString&);
};
struct FlagProperty
{
    bool (TVodav19::*get)() const;
    void (TVodav19::*set)(bool);
};
struct NumberProperty
{
    qint32 (TVodav19::*get)() const;
    void (TVodav19::*set)(qint32);
};

struct BindingRow
{
    const char* key; // the field's JSON key
    BindKind kind;
    // One control; for a radio group its buttons in the order they are tested, each storing its
    // caption.
    std::vector<BoundControl> controls;
    std::variant<TextProperty, FlagProperty, NumberProperty> property;
};

// One row per record field that a control feeds, in the record's field order. servico,
// data_coleta_vodav19, data_supspensao and data_ultima_alteracao have no control.
const std::vector<BindingRow>& BindingTable();

// The patient inputs a loaded record sets, control by control, after ID. The doctor's controls,
// the CPF and the consent box are not among them.
const std::vector<BoundControl>& LoadOrder();

// The patient's inputs, in the order clearing resets them: ID and the CPF first, then tabs 2
// to 7. The doctor's controls and the consent box are not among them.
const std::vector<BoundControl>& ClearOrder();

// Sets every field that has a control from the window's current state. Reads only: no control
// changes and no signal fires. Disabled controls count like enabled ones.
void FillRecord(const Ui::TForm_KSN_Vodav19& form, TVodav19& record);

// Shows the record's id in ID, then sets every control of LoadOrder() from the record through
// the control's ordinary setters, so each change fires its handlers where it happens. Texts are
// set whole: the limits of what the user may type do not cut them.
void LoadRecord(Ui::TForm_KSN_Vodav19& form, const TVodav19& record);

// Upper-cases the letters a to z only; every other character stays as it is.
QString UpperAZ(const QString& text);

// The decimal integer the text denotes (an optional sign and digits, within 32 bits), or
// `fallback` when it denotes none.
qint32 IntegerOf(const QString& text, qint32 fallback);
