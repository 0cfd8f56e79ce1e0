/*
 * Describes each profile slot as a static tree of record kinds, and uses that tree to copy and
 * free whole record trees. Each kind bundles type-erased create, copy and delete functions for one
 * record type, plus links to its child records. A link says how to read a child from its parent
 * and how to attach one to it. CopyRecordTree copies a record shallowly, clears the child links it
 * inherited, then attaches deep copies of the source's children. DeleteRecordTree frees children
 * before their parent. Kinds are function-local statics, built once on first use and referring to
 * each other by address.
 */
#include "settings/profile_slots.h"

#include "engine/correction_info.h"
#include "naming/rename_info.h"
#include "operations/border_info.h"
#include "operations/crop_info.h"
#include "operations/resize_info.h"
#include "settings/profile_format_records.h"
#include "settings/profile_format_specs.h"
#include "watermark/watermark_info.h"

#include <array>

namespace {
// The lambdas capture nothing and cast between void* and T. Copy uses T's copy constructor, so
// pointer members still refer to the source's children until CopyRecordTree relinks them.
template <class T>
TProfileRecordKind MakeKind(const char* element, const char* recordName, std::vector<TProfileRecordLink> children = {}) {
    TProfileRecordKind kind;
    kind.Element = QString::fromLatin1(element);
    kind.RecordName = QString::fromLatin1(recordName);
    kind.Create = [] { return static_cast<void*>(new T{}); };
    kind.Copy = [](const void* record) { return static_cast<void*>(new T(*static_cast<const T*>(record))); };
    kind.Delete = [](void* record) { delete static_cast<T*>(record); };
    kind.Children = std::move(children);
    return kind;
}

// Frees the settings record a resize request holds, whichever of the two it is.
void FreeResizeSettings(TResizeInfo& resize) {
    // Only the two known resize types are freed by their own type; in every case the request ends
    // up holding no settings record and has type rtNone.
    if (resize.ResizeType == rtBySize)
        delete static_cast<TResizeBySizeInfo*>(resize.PInfo);
    else if (resize.ResizeType == rtByPercent)
        delete static_cast<TResizeByPercentInfo*>(resize.PInfo);
    resize.PInfo = nullptr;
    resize.ResizeType = rtNone;
}

// A resize request holds one settings record; its type says which. A file that names
// both kinds keeps the later one.
template <class T, TResizeType Type>
TProfileRecordLink ResizeLink(const TProfileRecordKind* kind) {
    // Both links of SizeKind share the single PInfo field. Get returns it only when ResizeType
    // equals this link's type, so a tree walk finds at most one resize child.
    return {kind,
            [](const void* parent) -> void* {
                const auto* resize = static_cast<const TResizeInfo*>(parent);
                return resize->ResizeType == Type ? resize->PInfo : nullptr;
            },
            [](void* parent, void* child) {
                auto* resize = static_cast<TResizeInfo*>(parent);
                if (child) {
                    // Attaching a record of the other type frees the record already held first.
                    // For example, attaching a by-percent record to a request holding by-size
                    // settings deletes the by-size record and sets rtByPercent.
                    if (resize->PInfo && resize->ResizeType != Type)
                        FreeResizeSettings(*resize);
                    resize->PInfo = child;
                    resize->ResizeType = Type;
                } else if (resize->ResizeType == Type) {
                    // Clearing resets the request only when it holds this link's type, so the
                    // other link's record survives. CopyRecordTree relies on this to blank the
                    // shallow-copied PInfo before it attaches the copy.
                    resize->PInfo = nullptr;
                    resize->ResizeType = rtNone;
                }
            }};
}

const TProfileRecordKind& BySizeKind() {
    static const TProfileRecordKind kind = MakeKind<TResizeBySizeInfo>("BySize", "TResizeBySizeInfo");
    return kind;
}

const TProfileRecordKind& ByPercentKind() {
    static const TProfileRecordKind kind = MakeKind<TResizeByPercentInfo>("ByPercent", "TResizeByPercentInfo");
    return kind;
}

const TProfileRecordKind& SizeKind() {
    static const TProfileRecordKind kind = MakeKind<TResizeInfo>(
        "Size", "TResizeInfo",
        {ResizeLink<TResizeBySizeInfo, rtBySize>(&BySizeKind()),
         ResizeLink<TResizeByPercentInfo, rtByPercent>(&ByPercentKind())});
    return kind;
}

// A child record held through a pointer field of its parent.
template <class P, class C>
TProfileRecordLink PointerLink(const TProfileRecordKind* kind, C* P::*member) {
    // Attach overwrites the pointer without freeing what it held. Freeing is left to
    // DeleteRecordTree, and CopyRecordTree clears the shallow-copied pointer before attaching a
    // new one.
    return {kind, [member](const void* parent) -> void* { return static_cast<const P*>(parent)->*member; },
            [member](void* parent, void* child) { static_cast<P*>(parent)->*member = static_cast<C*>(child); }};
}

// A child record embedded by value in its parent: attaching copies it in and frees the
// attached record; its kind never frees the member itself.
template <class P, class C>
TProfileRecordLink EmbeddedLink(const TProfileRecordKind* kind, C P::*member) {
    return {kind,
            [member](const void* parent) -> void* {
                // Get hands out the member's address inside the parent, so DeleteRecordTree calls
                // the embedded kind's Delete on it; that Delete does nothing (see
                // MakeEmbeddedKind).
                return const_cast<C*>(&(static_cast<const P*>(parent)->*member));
            },
            [member](void* parent, void* child) {
                // Clearing is ignored because an embedded member always exists; CopyRecordTree's
                // first pass therefore leaves the copied value in place.
                if (!child)
                    return;
                // The attached child is a heap record made by CopyRecordTree. Its value moves into
                // the member by assignment, and the heap record is freed here, so the parent owns
                // nothing extra.
                static_cast<P*>(parent)->*member = *static_cast<C*>(child);
                delete static_cast<C*>(child);
            }};
}

template <class T>
TProfileRecordKind MakeEmbeddedKind(const char* element, const char* recordName) {
    TProfileRecordKind kind = MakeKind<T>(element, recordName);
    // An embedded record's address points into its parent, so this kind's Delete must not free it;
    // the parent's own Delete releases that memory.
    kind.Delete = [](void*) {};
    return kind;
}

// Shadows are held by pointer in both watermark kinds, so this is an ordinary kind whose Delete
// frees the record.
const TProfileRecordKind& ShadowKind() {
    static const TProfileRecordKind kind = MakeKind<TShadowInfo>("Shadow", "TShadowInfo");
    return kind;
}

const TProfileRecordKind& AlignKind() {
    static const TProfileRecordKind kind = MakeEmbeddedKind<TAlignInfo>("Align", "TAlignInfo");
    return kind;
}

const TProfileRecordKind& TextKind() {
    static const TProfileRecordKind kind = MakeEmbeddedKind<TTextInfo>("Text", "TTextInfo");
    return kind;
}

const TProfileRecordKind& TextWatermarkKind() {
    static const TProfileRecordKind kind = MakeKind<TTextWatermarkInfo>(
        "TextWatermark", "TTextWatermarkInfo",
        {EmbeddedLink(&TextKind(), &TTextWatermarkInfo::TextInfo),
         PointerLink(&ShadowKind(), &TTextWatermarkInfo::Shadow),
         EmbeddedLink(&AlignKind(), &TTextWatermarkInfo::Align)});
    return kind;
}

const TProfileRecordKind& ImageWatermarkKind() {
    static const TProfileRecordKind kind = MakeKind<TImageWatermarkInfo>(
        "ImageWatermark", "TImageWatermarkInfo",
        {PointerLink(&ShadowKind(), &TImageWatermarkInfo::Shadow),
         EmbeddedLink(&AlignKind(), &TImageWatermarkInfo::Align)});
    return kind;
}

// Either watermark pointer may be null; Get then returns null, and neither copying nor deleting
// descends into that branch.
const TProfileRecordKind& WatermarkKind() {
    static const TProfileRecordKind kind =
        MakeKind<TWatermarkInfo>("Watermark", "TWatermarkInfo",
                                 {PointerLink(&ImageWatermarkKind(), &TWatermarkInfo::IwmInfo),
                                  PointerLink(&TextWatermarkKind(), &TWatermarkInfo::TwmInfo)});
    return kind;
}

const TProfileRecordKind& CorrectionKind() {
    static const TProfileRecordKind kind = MakeKind<TCorrectionInfo>("Correction", "TCorrectionInfo");
    return kind;
}

const TProfileRecordKind& RenameKind() {
    static const TProfileRecordKind kind = MakeKind<TRenameInfo>("Rename", "TRenameInfo");
    return kind;
}

const TProfileRecordKind& BorderKind() {
    static const TProfileRecordKind kind = MakeKind<TBorderInfo>("Border", "TBorderInfo");
    return kind;
}

const TProfileRecordKind& CropAutoKind() {
    static const TProfileRecordKind kind = MakeKind<TCropAutoInfo>("Auto", "TCropAutoInfo");
    return kind;
}

const TProfileRecordKind& CropManualKind() {
    static const TProfileRecordKind kind = MakeKind<TCropManualInfo>("Manual", "TCropManualInfo");
    return kind;
}

// Both crop records are held by pointer and both are walked, whether or not either is in use.
const TProfileRecordKind& CropKind() {
    static const TProfileRecordKind kind =
        MakeKind<TCropInfo>("Crop", "TCropInfo",
                            {PointerLink(&CropAutoKind(), &TCropInfo::PCropAuto),
                             PointerLink(&CropManualKind(), &TCropInfo::PCropManual)});
    return kind;
}

const TProfileRecordKind& FormatKind(TImageFormat format) {
    // The entries are read by size_t(format), so their order follows the format numbering. They
    // all share the element name Format and differ only in their option table name.
    static const std::array<TProfileRecordKind, kImageFormatCount> kinds = {
        MakeKind<TProfileJpgInfo>("Format", "TProfileJpgInfo"), MakeKind<TProfileBmpInfo>("Format", "TProfileBmpInfo"),
        MakeKind<TProfilePngInfo>("Format", "TProfilePngInfo"), MakeKind<TProfilePdfInfo>("Format", "TProfilePdfInfo"),
        MakeKind<TProfileTgaInfo>("Format", "TProfileTgaInfo"), MakeKind<TProfileTifInfo>("Format", "TProfileTifInfo"),
        MakeKind<TProfileGifInfo>("Format", "TProfileGifInfo"), MakeKind<TProfilePsdInfo>("Format", "TProfilePsdInfo"),
        MakeKind<TProfilePcxInfo>("Format", "TProfilePcxInfo"), MakeKind<TProfileIcoInfo>("Format", "TProfileIcoInfo"),
    };
    // at() throws std::out_of_range for a format beyond the array.
    return kinds.at(size_t(format));
}
} // namespace

void*& ProfileSlot(TProfile& profile, int slot) {
    // Member pointers in TProfileSlot order: a slot number indexes this array directly, with no
    // range check.
    static void* TProfile::*const kPointers[kProfileSlotCount] = {
        &TProfile::FormatPointer,     &TProfile::SizePointer,   &TProfile::WatermarkPointer, &TProfile::CorrectionPointer,
        &TProfile::RenamePointer,     &TProfile::BorderPointer, &TProfile::CropPointer};
    return profile.*kPointers[slot];
}

// Casts away const only to reuse the lookup, and returns the pointer's value rather than a
// reference to it.
void* ProfileSlot(const TProfile& profile, int slot) { return ProfileSlot(const_cast<TProfile&>(profile), slot); }

// Any slot number not listed, including one out of range, gets the crop kind.
const TProfileRecordKind& ProfileSlotKind(int slot, TImageFormat format) {
    switch (slot) {
    case psFormatPointer:
        // The format record's type depends on the profile's format, so a format record is copied
        // and freed correctly only while Format still names the format it was made for.
        return FormatKind(format);
    case psSizePointer:
        return SizeKind();
    case psWatermarkPointer:
        return WatermarkKind();
    case psCorrectionPointer:
        return CorrectionKind();
    case psRenamePointer:
        return RenameKind();
    case psBorderPointer:
        return BorderKind();
    default:
        return CropKind();
    }
}

// The profile format tables are searched first, so one of them wins over an AllRecordSpecs() table
// with the same name.
const TRecordSpec* FindRecordSpec(const QString& recordName) {
    for (const TRecordSpec* spec : ProfileFormatRecordSpecs())
        if (spec->Name == recordName)
            return spec;
    for (const TRecordSpec* spec : AllRecordSpecs())
        if (spec->Name == recordName)
            return spec;
    return nullptr;
}

void* CopyRecordTree(const TProfileRecordKind& kind, const void* record) {
    void* copy = kind.Copy(record);
    // The first pass detaches the children the shallow copy shares with the source, so the two
    // trees never free each other's records; embedded links keep their copied value.
    for (const TProfileRecordLink& link : kind.Children)
        link.Attach(copy, nullptr);
    // The second pass attaches a deep copy of each child the source holds; a child the source
    // lacks leaves that link cleared.
    for (const TProfileRecordLink& link : kind.Children)
        if (const void* child = link.Get(record))
            link.Attach(copy, CopyRecordTree(*link.Kind, child));
    return copy;
}

void DeleteRecordTree(const TProfileRecordKind& kind, void* record) {
    if (!record)
        return;
    // Children are freed before the parent, because their addresses are read from the parent
    // through Get.
    for (const TProfileRecordLink& link : kind.Children)
        DeleteRecordTree(*link.Kind, link.Get(record));
    kind.Delete(record);
}

// Each slot's kind comes from profile.Format, so Format must still describe the format record when
// this runs.
void FreeProfileRecords(TProfile& profile) {
    for (int slot = 0; slot < kProfileSlotCount; ++slot) {
        void*& record = ProfileSlot(profile, slot);
        DeleteRecordTree(ProfileSlotKind(slot, profile.Format), record);
        record = nullptr;
    }
}

void TProfileDeleter::operator()(TProfile* profile) const {
    if (!profile)
        return;
    FreeProfileRecords(*profile);
    delete profile;
}

TProfilePtr NewProfile() {
    TProfilePtr profile(new TProfile);
    InitProfile(*profile);
    return profile;
}

// Only the format, name, category, description and slot records are copied; any other TProfile
// field keeps the value NewProfile gave it.
TProfilePtr CopyProfile(const TProfile& profile) {
    TProfilePtr copy = NewProfile();
    copy->Format = profile.Format;
    copy->Name = profile.Name;
    copy->Category = profile.Category;
    copy->Description = profile.Description;
    // A null slot in the source is not copied, and that slot of the copy keeps what NewProfile
    // left there.
    for (int slot = 0; slot < kProfileSlotCount; ++slot)
        if (const void* record = ProfileSlot(profile, slot))
            ProfileSlot(*copy, slot) = CopyRecordTree(ProfileSlotKind(slot, profile.Format), record);
    return copy;
}
