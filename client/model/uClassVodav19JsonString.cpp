/*
 * Lists TVodav19Json's six members, each under the name of its field, as the table Fields()
 * returns.
 */
#include "model/uClassVodav19JsonString.h"

TFieldTable<TVodav19Json> TVodav19Json::Fields()
{
    // The array is static, so it outlives each call that returns it.
    static constexpr TField<TVodav19Json> fields[] = {
        {"Fid", &TVodav19Json::Fid},
        {"Fjsonstring", &TVodav19Json::Fjsonstring},
        {"Foperacao", &TVodav19Json::Foperacao},
        {"Fip", &TVodav19Json::Fip},
        {"Fnome_computador", &TVodav19Json::Fnome_computador},
        {"Fid_vodav19", &TVodav19Json::Fid_vodav19},
    };
    return fields;
}
