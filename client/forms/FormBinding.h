#pragma once

#include "model/uClassVodav19.h"

#include <QString>
#include <QStringList>
#include <variant>
#include <vector>

class QWidget;

// The one table that ties the case record to the window's controls. The save reads every row
// into a new record; the patient lookup writes a stored record back, row by row, in the order
// LoadOrder() gives, because setting a box or button runs the dependent-field rules at once.

enum class BindKind { Edit, IntegerEdit, Check, Radio, Combo, Date, Memo };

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
    // Object names on the window; for a radio group its buttons in the order they are tested,
    // each storing its caption.
    QStringList controls;
    std::variant<TextProperty, FlagProperty, NumberProperty> property;
};

// One row per record field that a control feeds, in the record's field order. servico,
// data_coleta_vodav19, data_supspensao and data_ultima_alteracao have no control.
const std::vector<BindingRow>& BindingTable();

// The patient inputs a loaded record sets, control by control, after ID. The doctor's controls,
// the CPF and the consent box are not among them.
const QStringList& LoadOrder();

// Sets every field that has a control from the window's current state. Reads only: no control
// changes and no signal fires. Disabled controls count like enabled ones.
void FillRecord(const QWidget& form, TVodav19& record);

// Shows the record's id in ID, then sets every control of LoadOrder() from the record through
// the control's ordinary setters, so each change fires its handlers where it happens.
void LoadRecord(QWidget& form, const TVodav19& record);

// Upper-cases the letters a to z only; every other character stays as it is.
QString UpperAZ(const QString& text);

// The decimal integer the text denotes (an optional sign and digits, within 32 bits), or
// `fallback` when it denotes none.
qint32 IntegerOf(const QString& text, qint32 fallback);
