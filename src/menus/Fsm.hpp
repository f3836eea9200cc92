#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Event.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/TypeName.hpp"
#include "menus/FsmState.hpp"

// A small finite-state machine over a context T: one instance per concrete state type, a change only
// to a different type, and onStateChanged after the new state has begun.
template <class T>
class Fsm {
public:
    Fsm(T& context, std::shared_ptr<FsmState<T>> initialState) : _context(context) {
        addState(initialState);
        _currentState = std::move(initialState);
        if (_currentState) _currentState->begin();
    }
    Fsm(const Fsm&) = delete;
    Fsm& operator=(const Fsm&) = delete;

    // Registers the state under its concrete type, replacing an instance of that type. A replaced
    // instance that is current stays current (and alive) until the next change.
    void addState(std::shared_ptr<FsmState<T>> state) {
        if (!state) return;
        state->setMachineAndContext(this, &_context);
        FsmState<T>& s = *state;
        _states[std::type_index(typeid(s))] = std::move(state);
    }

    // Ends the current state and begins the registered R, unless the current state is already an R.
    // Returns the current state as R (null if R was never registered: nothing changes then).
    template <class R>
    R* changeState() {
        if (isCurrentState<R>()) return static_cast<R*>(_currentState.get());
        auto it = _states.find(std::type_index(typeid(R)));
        if (it == _states.end()) {
            engine::Log::Errorf("Fsm: no state {} registered", engine::ShortTypeName(typeid(R)));
            return nullptr;
        }
        if (_currentState) _currentState->end();
        _currentState = it->second;
        _currentState->begin();
        onStateChanged.Invoke();
        return static_cast<R*>(_currentState.get());
    }

    template <class R>
    bool isCurrentState() const {
        if (!_currentState) return false;
        FsmState<T>& s = *_currentState;
        return std::type_index(typeid(s)) == std::type_index(typeid(R));
    }

    FsmState<T>* currentState() const { return _currentState.get(); }
    // The registered instance of R, or null.
    template <class R>
    R* getState() const {
        auto it = _states.find(std::type_index(typeid(R)));
        return it == _states.end() ? nullptr : static_cast<R*>(it->second.get());
    }

    void update(float deltaTime) {
        if (_currentState) _currentState->update(deltaTime);
    }
    void lateUpdate(float deltaTime) {
        if (_currentState) _currentState->lateUpdate(deltaTime);
    }

    engine::Event<> onStateChanged;

private:
    T& _context;
    std::unordered_map<std::type_index, std::shared_ptr<FsmState<T>>> _states;
    std::shared_ptr<FsmState<T>> _currentState;
};
