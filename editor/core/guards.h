// Changes of state that last as long as a scope.
#pragma once

#include <utility>

namespace quorvan {

class TEditor;

// Gives a variable a value, and its old one back at the end of the scope.
template <class Value>
class [[nodiscard]] TScopedValue {
public:
    TScopedValue(Value& variable, Value value)
        : FVariable(variable), FOld(std::exchange(variable, std::move(value)))
    {}
    ~TScopedValue() { FVariable = std::move(FOld); }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    Value& FVariable;
    Value FOld;
};

// See TEditor::LockUpdate.
class [[nodiscard]] TUpdateLock {
public:
    explicit TUpdateLock(TEditor& editor);
    ~TUpdateLock();
    TUpdateLock(const TUpdateLock&) = delete;
    TUpdateLock& operator=(const TUpdateLock&) = delete;

private:
    TEditor& FEditor;
};

} // namespace quorvan
