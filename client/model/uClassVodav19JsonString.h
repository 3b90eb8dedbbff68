#pragma once

#include "model/FieldTable.h"

#include <QString>

// The log envelope sent before each save: the operation, the saving computer and the record's
// document as text. Accessors are named after the properties.
class TVodav19Json final
{
public:
    static TFieldTable<TVodav19Json> Fields();

    qint32 GetId() const { return Fid; }
    void SetId(qint32 value) { Fid = value; }
    QString Getjsonstring() const { return Fjsonstring; }
    void Setjsonstring(const QString& value) { Fjsonstring = value; }
    QString Getoperacao() const { return Foperacao; }
    void Setoperacao(const QString& value) { Foperacao = value; }
    QString Getip() const { return Fip; }
    void Setip(const QString& value) { Fip = value; }
    QString Getnomecomputador() const { return Fnome_computador; }
    void Setnomecomputador(const QString& value) { Fnome_computador = value; }
    qint32 Getid_vodav19() const { return Fid_vodav19; }
    void Setid_vodav19(qint32 value) { Fid_vodav19 = value; }

private:
    qint32 Fid = 0;
    QString Fjsonstring;
    QString Foperacao;
    QString Fip;
    QString Fnome_computador;
    qint32 Fid_vodav19 = 0;
};
