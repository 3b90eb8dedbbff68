/*
 * Lists TVodav19Sistema's four members, each under its field's name, as the table Fields()
 * returns.
 */
#include "model/uClassVodav19Sistema.h"

TFieldTable<TVodav19Sistema> TVodav19Sistema::Fields()
{
    // Static, so the array outlives each call.
    static constexpr TField<TVodav19Sistema> fields[] = {
        {"Fid", &TVodav19Sistema::Fid},
        {"Fconfig", &TVodav19Sistema::Fconfig},
        {"Fvalor", &TVodav19Sistema::Fvalor},
        {"Fbloqueia_versao_anterior", &TVodav19Sistema::Fbloqueia_versao_anterior},
    };
    return fields;
}
