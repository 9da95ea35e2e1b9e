#pragma once

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class CCmdTarget;
class CCmdUI;

// One entry of a class's routing table: a command handler or an update
// handler for one command id (or an inclusive range of ids).
struct CCmdEntry {
    enum class Kind { Command, Update };

    Kind kind = Kind::Command;
    int firstId = 0;
    int lastId = 0;
    std::function<void(CCmdTarget&)> command;
    std::function<void(CCmdTarget&, CCmdUI&)> update;

    bool Covers(int id) const { return id >= firstId && id <= lastId; }

    // A member function `void T::Handler()` run when the command is given.
    template <class T>
    static CCmdEntry Command(int id, void (T::*handler)()) {
        return CommandRange(id, id, handler);
    }
    template <class T>
    static CCmdEntry CommandRange(int firstId, int lastId, void (T::*handler)()) {
        CCmdEntry entry;
        entry.kind = Kind::Command;
        entry.firstId = firstId;
        entry.lastId = lastId;
        entry.command = [handler](CCmdTarget& target) { (static_cast<T&>(target).*handler)(); };
        return entry;
    }

    // A member function `void T::Handler(A)` run with `argument` when the
    // command is given: one handler for commands that differ by a value.
    template <class T, class A>
    static CCmdEntry CommandWith(int id, void (T::*handler)(A), A argument) {
        CCmdEntry entry;
        entry.kind = Kind::Command;
        entry.firstId = id;
        entry.lastId = id;
        entry.command = [handler, argument](CCmdTarget& target) {
            (static_cast<T&>(target).*handler)(argument);
        };
        return entry;
    }

    // A member function `void T::Handler(CCmdUI*)` asked for the command's state.
    template <class T>
    static CCmdEntry Update(int id, void (T::*handler)(CCmdUI*)) {
        return UpdateRange(id, id, handler);
    }
    template <class T>
    static CCmdEntry UpdateRange(int firstId, int lastId, void (T::*handler)(CCmdUI*)) {
        CCmdEntry entry;
        entry.kind = Kind::Update;
        entry.firstId = firstId;
        entry.lastId = lastId;
        entry.update = [handler](CCmdTarget& target, CCmdUI& ui) {
            (static_cast<T&>(target).*handler)(&ui);
        };
        return entry;
    }
};

// The routing table of one class, chained to its base class's table. Each
// class defines it once, as a function-local static in its GetCmdMap():
//
//   const CCmdMap* CMyView::GetCmdMap() const {
//       static const CCmdMap map(CView::GetCmdMap(), {
//           CCmdEntry::Command(ID_X, &CMyView::OnX),
//           CCmdEntry::Update(ID_X, &CMyView::OnUpdateX),
//       });
//       return &map;
//   }
class CCmdMap {
public:
    CCmdMap(const CCmdMap* base, std::initializer_list<CCmdEntry> entries)
        : m_pBase(base), m_entries(entries) {}
    CCmdMap(const CCmdMap* base, std::vector<CCmdEntry> entries)
        : m_pBase(base), m_entries(std::move(entries)) {}

    // The first entry of `kind` for `id`, searching this class then its bases.
    const CCmdEntry* Find(int id, CCmdEntry::Kind kind) const;

private:
    const CCmdMap* m_pBase;
    std::vector<CCmdEntry> m_entries;
};
