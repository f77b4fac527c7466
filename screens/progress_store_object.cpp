/*
 * Lets the store's own Awake decide whether this object persists or goes.
 */
#include "screens/progress_store_object.hpp"

void ProgressStoreObject::Awake() {
    if (!store.Awake()) {
        destroy(gameObject());
        return;
    }
    dontDestroyOnLoad(gameObject());
}
