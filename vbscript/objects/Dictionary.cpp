// Scripting.Dictionary: entries in insertion order, found through an
// open-addressing table of entry indexes, so adding, finding and removing
// are O(1) on average. Removed entries leave a hole that is squeezed out once
// holes make up half the entries.
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "vbscript/Coerce.h"
#include "vbscript/Errors.h"
#include "vbscript/Vm.h"
#include "vbscript/objects/Factories.h"
#include "vbscript/objects/NativeObject.h"

namespace vbs {
namespace {

// The enumerators double as member ids and must keep the same order as kNames, which is what
// memberNames reports.
enum Member { mAdd, mExists, mItem, mItems, mKey, mKeys, mRemove, mRemoveAll, mCount, mCompareMode };
const char16_t* const kNames[] = {u"add",  u"exists", u"item",      u"items", u"key",
                                  u"keys", u"remove", u"removeall", u"count", u"comparemode"};

// Slot markers are negative, so any slot value of zero or more is an index into entries_.
constexpr std::int32_t kEmptySlot = -1;
// A deleted slot keeps probe chains that pass through it unbroken, whereas an empty slot ends a
// search.
constexpr std::int32_t kDeletedSlot = -2;

// Keys of these subtypes compare by numeric value, so Integer 1, Long 1 and
// Double 1.0 are one key.
bool isNumberKey(Tag t)
{
    // Only numeric subtypes are listed; String "1" is never the same key as the number 1.
    return t == Tag::Byte || t == Tag::Integer || t == Tag::Long || t == Tag::Single || t == Tag::Double ||
           t == Tag::Currency;
}

char16_t foldCase(char16_t c) { return lowerChar(c); }

// find and link use only the low bits (hash & mask), so mixing folds the high bits down into them.
std::size_t mix(std::size_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    return h;
}

// entries_ keeps the live entries in insertion order, with holes left by Remove. slots_ maps
// hashes to entry indexes, live_ counts live entries and used_ counts slots that are not empty,
// deleted ones included. insert keeps used_ at or below three quarters of the table, so probing
// always reaches an empty slot.
class Dictionary : public NativeObject {
public:
    // Tracked so that reset can break cycles of dictionaries holding each other.
    explicit Dictionary(Vm& vm) : vm_(vm) { vm_.track(this); }
    ~Dictionary() override { vm_.untrack(this); }
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;
    std::u16string typeName() const override { return u"Dictionary"; }

    void invoke(int id, Invoke kind, Args args, Value& result) override
    {
        bool assigning = kind == Invoke::Let || kind == Invoke::Set;
        if (id == kDefaultMember) id = mItem;
        // Only Item, Key and CompareMode can be assigned; any other member assigned raises
        // NoSuchAction.
        if (assigning && id != mItem && id != mKey && id != mCompareMode) raise(err::NoSuchAction);
        switch (id) {
        case mAdd: {
            arity(args, 2, 2);
            const Value& key = checkedKey(args[0]);
            std::size_t h = hashOf(key);
            // In text mode Add of "A" fails when "a" is present, since find folds case.
            if (find(key, h) >= 0) raise(err::KeyExists);
            insert(key, args[1], h);
            return;
        }
        case mExists: {
            arity(args, 1, 1);
            const Value& key = checkedKey(args[0]);
            result = Value::boolean(find(key, hashOf(key)) >= 0);
            return;
        }
        case mItem: {
            // Reading takes the key alone, and assigning takes the key and the new value.
            arity(args, assigning ? 2 : 1, assigning ? 2 : 1);
            const Value& key = checkedKey(args[0]);
            std::size_t h = hashOf(key);
            std::int32_t at = find(key, h);
            if (assigning) {
                // Let stores the object's default value, while Set stores the object reference
                // itself.
                Value v = kind == Invoke::Set ? args[1] : resolveDefault(args[1]);
                if (at >= 0)
                    entries_[static_cast<std::size_t>(at)].item = std::move(v);
                else
                    insert(key, v, h);
                return;
            }
            // Reading a missing key adds it, holding Empty.
            if (at < 0) at = insert(key, Value(), h);
            result = entries_[static_cast<std::size_t>(at)].item;
            return;
        }
        case mItems:
        case mKeys: {
            arity(args, 0, 0);
            // The upper bound is live_ - 1, so an empty dictionary gives an array whose upper
            // bound is -1 and which holds no elements.
            ArrayObj* arr = ArrayObj::make({static_cast<std::int32_t>(live_) - 1});
            result = Value::array(arr);
            std::size_t n = 0;
            for (const Entry& e : entries_)
                if (e.live) arr->items[n++] = id == mKeys ? e.key : e.item;
            return;
        }
        case mKey: {
            if (!assigning) raise(err::NoSuchMember);  // write-only
            arity(args, 2, 2);
            const Value& oldKey = checkedKey(args[0]);
            std::int32_t at = find(oldKey, hashOf(oldKey));
            if (at < 0) raise(err::ElementNotFound);
            const Value& newKey = checkedKey(args[1]);
            std::size_t h = hashOf(newKey);
            std::int32_t other = find(newKey, h);
            // other equals at only when the new key matches the old one under the current mode,
            // such as "Abc" to "ABC" in text mode, so the hash stays valid and only the stored key
            // changes.
            if (other == at) {  // same key (perhaps other case): only the spelling changes
                entries_[static_cast<std::size_t>(at)].key = newKey;
                return;
            }
            if (other >= 0) raise(err::KeyExists);
            // unlink probes from the stored hash, so it must run before the hash changes; link
            // then places the entry under the new hash, and the entry keeps its place in insertion
            // order.
            unlink(at);
            Entry& e = entries_[static_cast<std::size_t>(at)];
            e.key = newKey;
            e.hash = h;
            link(at);
            return;
        }
        case mRemove: {
            arity(args, 1, 1);
            const Value& key = checkedKey(args[0]);
            std::int32_t at = find(key, hashOf(key));
            if (at < 0) raise(err::ElementNotFound);
            remove(at);
            return;
        }
        case mRemoveAll:
            arity(args, 0, 0);
            clearAll();
            return;
        case mCount:
            arity(args, 0, 0);
            result = Value::lng(static_cast<std::int32_t>(live_));
            return;
        case mCompareMode: {
            if (!assigning) {
                arity(args, 0, 0);
                result = Value::lng(compareMode_);
                return;
            }
            arity(args, 1, 1);
            std::int32_t mode = toLong(args[0]);
            // Any nonzero mode means text comparison. Changing the mode while entries exist is
            // refused, because their stored hashes were computed under the old folding.
            if (mode < 0 || live_ > 0) raise(err::InvalidCall);
            compareMode_ = mode;
            return;
        }
        default: raise(err::NoSuchMember);
        }
    }

    std::unique_ptr<Enumerator> enumerate() override
    {
        // A snapshot of the keys: the loop body may change the dictionary.
        class Each : public Enumerator {
        public:
            explicit Each(std::vector<Value> keys) : keys_(std::move(keys)) {}
            bool next(Value& out) override
            {
                if (i_ >= keys_.size()) return false;
                out = keys_[i_++];
                return true;
            }

        private:
            std::vector<Value> keys_;
            std::size_t i_ = 0;
        };
        std::vector<Value> keys;
        keys.reserve(live_);
        for (const Entry& e : entries_)
            if (e.live) keys.push_back(e.key);
        return std::make_unique<Each>(std::move(keys));
    }

    // Items may refer back to the dictionary; dropping them here lets a
    // cycle broken elsewhere finish cleanly.
    void lastReferenceGone() override { clearAll(); }
    // Both hooks empty the dictionary through clearAll, so held items are released only after the
    // dictionary is already empty.
    void dropHeldValues() override { clearAll(); }

protected:
    std::span<const char16_t* const> memberNames() const override { return kNames; }

private:
    Vm& vm_;
    struct Entry {
        Value key;
        Value item;
        std::size_t hash = 0;
        bool live = true;
    };

    std::vector<Entry> entries_;
    std::vector<std::int32_t> slots_;  // power-of-two size; entry index, kEmptySlot or kDeletedSlot
    std::size_t live_ = 0;
    std::size_t used_ = 0;  // slots not empty (live or deleted)
    std::int32_t compareMode_ = 0;

    bool textMode() const { return compareMode_ != 0; }

    static const Value& checkedKey(const Value& key)
    {
        // Arrays are rejected as keys with TypeMismatch; every other subtype can be a key.
        if (key.isArray()) raise(err::TypeMismatch);
        return key;
    }

    std::size_t hashOf(const Value& key) const
    {
        if (key.isString()) {
            std::u16string_view s = key.strView();
            // 64-bit FNV-1a over the UTF-16 code units, with each unit case-folded in text mode,
            // so "ABC" and "abc" hash alike exactly when same() treats them as equal.
            std::size_t h = 1469598103934665603ULL;
            for (char16_t c : s) {
                h ^= textMode() ? foldCase(c) : c;
                h *= 1099511628211ULL;
            }
            return mix(h);
        }
        if (isNumberKey(key.tag)) {
            double d = toDouble(key);
            // -0 == 0 is true, so this stores +0 and both zeros hash to the same bits.
            if (d == 0) d = 0;  // -0 and 0 are one key
            std::uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            // Every number is hashed as its Double value, so Integer 1, Long 1 and Double 1.0 give
            // one hash to match same().
            return mix(bits ^ 0x9e3779b97f4a7c15ULL);
        }
        // Objects key by identity: two references to one object are one key, and equal contents do
        // not matter.
        if (key.isObject()) return mix(reinterpret_cast<std::uintptr_t>(key.o) ^ 0x51ULL);
        std::uint64_t payload = 0;
        if (key.tag == Tag::Boolean)
            payload = key.b;
        else if (key.tag == Tag::Date)
            std::memcpy(&payload, &key.d, sizeof payload);
        else if (key.tag == Tag::Error)
            payload = static_cast<std::uint32_t>(key.err);
        // Empty and Null have payload 0 and differ only by tag; adding the tag keeps a Boolean
        // False apart from Empty before mixing.
        return mix(payload * 31 + static_cast<std::uint64_t>(key.tag) + 7);
    }

    bool same(const Value& a, const Value& b) const
    {
        // A string is never equal to a non-string, so "1" and 1 can both be keys.
        if (a.isString() || b.isString()) {
            if (!a.isString() || !b.isString()) return false;
            std::u16string_view x = a.strView(), y = b.strView();
            if (x.size() != y.size()) return false;
            if (!textMode()) return x == y;
            for (std::size_t i = 0; i < x.size(); ++i)
                if (x[i] != y[i] && foldCase(x[i]) != foldCase(y[i])) return false;
            return true;
        }
        if (isNumberKey(a.tag) || isNumberKey(b.tag))
            return isNumberKey(a.tag) && isNumberKey(b.tag) && toDouble(a) == toDouble(b);
        if (a.tag != b.tag) return false;
        switch (a.tag) {
        case Tag::Object: return a.o == b.o;
        case Tag::Boolean: return a.b == b.b;
        case Tag::Date: return a.d == b.d;
        case Tag::Error: return a.err == b.err;
        default: return true;  // Empty, Null
        }
    }

    // Probing is linear from h & mask. Deleted slots are stepped over and only an empty slot ends
    // the search; the stored hash is compared before calling same(). With no table yet, as after
    // clearAll, nothing is found.
    std::int32_t find(const Value& key, std::size_t h) const
    {
        if (slots_.empty()) return -1;
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = h & mask;; i = (i + 1) & mask) {
            std::int32_t s = slots_[i];
            if (s == kEmptySlot) return -1;
            if (s >= 0) {
                const Entry& e = entries_[static_cast<std::size_t>(s)];
                if (e.hash == h && same(e.key, key)) return s;
            }
        }
    }

    // Puts an entry index into the first free slot of its probe sequence.
    void link(std::int32_t at)
    {
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = entries_[static_cast<std::size_t>(at)].hash & mask;; i = (i + 1) & mask) {
            // The first empty or deleted slot is taken; used_ grows only when an empty slot is
            // used, because a deleted slot is already counted.
            if (slots_[i] < 0) {
                if (slots_[i] == kEmptySlot) ++used_;
                slots_[i] = at;
                return;
            }
        }
    }

    // The entry must be linked under its current hash; the slot becomes a deleted marker so that
    // later probe chains still pass through it.
    void unlink(std::int32_t at)
    {
        std::size_t mask = slots_.size() - 1;
        for (std::size_t i = entries_[static_cast<std::size_t>(at)].hash & mask;; i = (i + 1) & mask) {
            if (slots_[i] == at) {
                slots_[i] = kDeletedSlot;
                return;
            }
        }
    }

    // Rebuilds the slot table, dropping holes from the entry list when asked.
    void rebuild(bool squeeze)
    {
        // Compacting moves live entries down and keeps their order, which changes their indexes,
        // so the whole slot table is rebuilt afterwards.
        if (squeeze) {
            std::size_t n = 0;
            for (std::size_t i = 0; i < entries_.size(); ++i)
                if (entries_[i].live) {
                    if (n != i) entries_[n] = std::move(entries_[i]);
                    ++n;
                }
            entries_.resize(n);
        }
        // The size is the smallest power of two from 16 up that is at least 2 * (live_ + 1); with
        // live_ = 20 that needs 42, which gives 64.
        std::size_t size = 16;
        while (size < (live_ + 1) * 2) size *= 2;
        slots_.assign(size, kEmptySlot);
        used_ = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].live) link(static_cast<std::int32_t>(i));
    }

    std::int32_t insert(const Value& key, const Value& item, std::size_t h)
    {
        // Entry indexes must fit in int32_t, since slots store them that way.
        if (entries_.size() >= static_cast<std::size_t>(INT32_MAX)) raise(err::OutOfMemory);
        // A rebuild happens when one more used slot would pass three quarters of the table. The
        // first insert into an empty table (0 slots) builds 16 slots; with 16 slots and used_ =
        // 12, 13 * 4 = 52 > 48 triggers it. Compacting happens only when holes outnumber live
        // entries.
        if ((used_ + 1) * 4 > slots_.size() * 3) rebuild(entries_.size() > live_ * 2);
        entries_.push_back(Entry{key, item, h, true});
        std::int32_t at = static_cast<std::int32_t>(entries_.size() - 1);
        link(at);
        ++live_;
        return at;
    }

    void remove(std::int32_t at)
    {
        unlink(at);
        Entry& e = entries_[static_cast<std::size_t>(at)];
        e.live = false;
        // Released after the entry is consistent: an item's Class_Terminate may look back in.
        Value gone = std::move(e.item), goneKey = std::move(e.key);
        --live_;
        // Removing the last entry resets the lists but keeps the table size, so deleted markers do
        // not pile up.
        if (live_ == 0) {
            entries_.clear();
            slots_.assign(slots_.size(), kEmptySlot);
            used_ = 0;
        } else if (entries_.size() > 64 && entries_.size() > live_ * 2) {
            rebuild(true);
        }
    }

    void clearAll()
    {
        // Entries move into a local vector first, so the items are destroyed only after the
        // dictionary is empty and consistent; the empty slots_ makes the next insert rebuild.
        std::vector<Entry> gone;
        gone.swap(entries_);
        slots_.clear();
        live_ = 0;
        used_ = 0;
    }
};

}  // namespace

Value makeDictionary(Vm& vm) { return makeObject<Dictionary>(vm); }

}  // namespace vbs
