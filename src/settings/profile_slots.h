// What each of the seven pointers of a TProfile holds, as a tree of record kinds:
// how to create, copy and free a record, and which records hang from it (a resize
// request holds its by-size or by-percent settings, ...). The profile file and the
// copies of a profile walk this tree; the fields of each record come from its option
// table (looked up by the record's name), so a field added to a table is stored
// without any change here. A record that holds a pointer to another record needs its
// link below, or the pointer would be shared between copies.
#pragma once

#include "engine/data_record.h"
#include "settings/option_table.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

struct TProfileRecordKind;

struct TProfileRecordLink {
    const TProfileRecordKind* Kind;
    // The child record, or null when the parent holds none.
    std::function<void*(const void* parent)> Get;
    // Hangs `child` (owned from then on by the parent's tree) from `parent`; null
    // clears the link.
    std::function<void(void* parent, void* child)> Attach;
};

struct TProfileRecordKind {
    QString Element;    // element name in the profile file
    QString RecordName; // name of the record's option table
    std::function<void*()> Create;                  // a record with its start values
    std::function<void*(const void* record)> Copy;  // the record alone (CopyRecordTree relinks it)
    std::function<void(void* record)> Delete;       // the record alone
    std::vector<TProfileRecordLink> Children;
};

// The seven pointers, in TProfile order.
enum TProfileSlot : int {
    psFormatPointer,
    psSizePointer,
    psWatermarkPointer,
    psCorrectionPointer,
    psRenamePointer,
    psBorderPointer,
    psCropPointer,
};
constexpr int kProfileSlotCount = 7;

void*& ProfileSlot(TProfile& profile, int slot);
void* ProfileSlot(const TProfile& profile, int slot);
// The record kind a slot holds; the format slot's kind depends on the format.
const TProfileRecordKind& ProfileSlotKind(int slot, TImageFormat format);

// The option table of a record kind: the profile format tables first, then every
// table of AllRecordSpecs(). Null when the record has none (it is stored empty).
const TRecordSpec* FindRecordSpec(const QString& recordName);

// A record and everything that hangs from it.
void* CopyRecordTree(const TProfileRecordKind& kind, const void* record);
void DeleteRecordTree(const TProfileRecordKind& kind, void* record);

// Frees every record of the profile and clears its pointers.
void FreeProfileRecords(TProfile& profile);
// A deep copy, records and all.
struct TProfileDeleter {
    void operator()(TProfile* profile) const;
};
using TProfilePtr = std::unique_ptr<TProfile, TProfileDeleter>;
TProfilePtr NewProfile();
TProfilePtr CopyProfile(const TProfile& profile);
