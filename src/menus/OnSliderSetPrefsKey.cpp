/*
 * Ties a slider to a stored float. Start subscribes to the slider and then loads the stored value
 * into it; each later change is written back and may call a named method on another object.
 * OnDestroy ends the subscription.
 */
#include "menus/OnSliderSetPrefsKey.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/MethodRegistry.hpp"
#include "engine/prefs/PreferenceStore.hpp"
#include "engine/ui/Slider.hpp"
#include "persistence/kPrefs.hpp"

void OnSliderSetPrefsKey::Start() {
    engine::Slider* s = GetComponent<engine::Slider>();
    if (!s) {
        engine::Log::Warningf("WARNING: no Slider component found on {}", gameObject()->name());
        return;
    }
    slider = engine::Ref<engine::Slider>(s);
    engine::Ref<OnSliderSetPrefsKey> self(this);
    // Subscribing comes before the key checks, so a slider whose key is not stored yet still
    // creates it on its first change.
    token_ = s->onValueChanged.Add([self](float) {
        if (self) self->OnSliderValueChange();
    });
    if (prefsKeyToSet.empty()) {
        engine::Log::Info("WARNING: Prefs Key is Null Or Empty");
        return;
    }
    engine::PreferenceStore* store = kPrefs::Store();
    if (!store || !store->HasKey(prefsKeyToSet)) {
        engine::Log::Info("WARNING: Prefs Key is not defined!");
        return;
    }
    // Set without notifying, so loading neither writes the key back nor calls the named method.
    s->SetValueWithoutNotify(store->GetFloat(prefsKeyToSet, s->value()));
}

void OnSliderSetPrefsKey::OnDestroy() {
    if (engine::Slider* s = slider.Get()) s->onValueChanged.Remove(token_);
}

void OnSliderSetPrefsKey::OnSliderValueChange() {
    engine::Slider* s = slider.Get();
    if (!s) return;
    // An empty key or a missing store skips only the saving; the method call below still happens.
    // Saving comes first, so the called method can already read the new value.
    if (!prefsKeyToSet.empty())
        if (engine::PreferenceStore* store = kPrefs::Store()) store->SetFloat(prefsKeyToSet, s->value());
    if (!invokeMethod) return;
    engine::GameObject* target = refGO.Get();
    if (!target) {
        engine::Log::Info(" Reference GO Missing!!");
        return;
    }
    engine::Component* component = target->GetComponentByName(monoComponentName);
    if (!component) {
        engine::Log::Infof("Component {} is null!", monoComponentName);
        return;
    }
    // The name is checked first so that an unregistered method is logged rather than invoked.
    if (!engine::MethodRegistry::Has(monoComponentName, methodName)) {
        engine::Log::Info("Method is null!");
        return;
    }
    engine::MethodRegistry::Invoke(*component, methodName);
}
