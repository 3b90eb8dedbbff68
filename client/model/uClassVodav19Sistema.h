#pragma once

#include "model/FieldTable.h"

#include <QString>

// The registry server's system record: the version it announces and whether older versions
// may still run. Accessors are named after the properties.
class TVodav19Sistema final
{
public:
    static TFieldTable<TVodav19Sistema> Fields();

    qint32 GetId() const { return Fid; }
    void SetId(qint32 value) { Fid = value; }
    QString GetValor() const { return Fvalor; }
    void SetValor(const QString& value) { Fvalor = value; }
    QString GetConfig() const { return Fconfig; }
    void SetConfig(const QString& value) { Fconfig = value; }
    bool GetBloqueiaVersao() const { return Fbloqueia_versao_anterior; }
    void SetBloqueiaVersao(bool value) { Fbloqueia_versao_anterior = value; }

private:
    qint32 Fid = 0;
    QString Fconfig;
    QString Fvalor;
    bool Fbloqueia_versao_anterior = false;
};
