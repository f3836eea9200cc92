#pragma once

template <class T>
class Fsm;

// One state of an Fsm<T>. The machine sets `machine` and `context` when the state is registered.
template <class T>
class FsmState {
public:
    virtual ~FsmState() = default;

    virtual void begin() {}
    virtual void update(float deltaTime) = 0;
    virtual void lateUpdate(float deltaTime) { (void)deltaTime; }
    virtual void end() {}

    Fsm<T>* machine = nullptr;
    T* context = nullptr;

private:
    friend class Fsm<T>;
    void setMachineAndContext(Fsm<T>* m, T* c) {
        machine = m;
        context = c;
    }
};
