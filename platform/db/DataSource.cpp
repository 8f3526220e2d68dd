#include "platform/db/DataSource.h"

#include "platform/db/Query.h"

namespace db {

DataSource::DataSource(Dataset* ds) { setDataSet(ds); }

DataSource::~DataSource() {
    if (ds_) ds_->detachSource(this);
    ds_ = nullptr;
    try {
        notify({DataEventKind::Destroyed});
    } catch (...) {
        // a subscriber failing while we go away changes nothing
    }
}

void DataSource::setDataSet(Dataset* ds) {
    if (ds == ds_) return;
    if (ds_) ds_->detachSource(this);
    ds_ = ds;
    if (ds_) ds_->attachSource(this);
    notify({DataEventKind::DataSetChange});
}

int DataSource::subscribe(Callback cb) {
    int id = nextId_++;
    subs_[id] = std::move(cb);
    return id;
}

void DataSource::unsubscribe(int id) { subs_.erase(id); }

void DataSource::notify(const DataEvent& e) {
    if (!Enabled) return;
    // A subscriber may unsubscribe (or subscribe) while being told: walk a copy of the ids.
    std::vector<int> ids;
    ids.reserve(subs_.size());
    for (auto& [id, cb] : subs_) ids.push_back(id);
    for (int id : ids) {
        auto it = subs_.find(id);
        if (it != subs_.end() && it->second) {
            Callback cb = it->second;
            cb(e);
        }
    }
    switch (e.kind) {
    case DataEventKind::StateChange:
        if (OnStateChange) OnStateChange(*this);
        break;
    case DataEventKind::DataSetChange:
    case DataEventKind::DataSetScroll:
    case DataEventKind::RecordChange:
        if (OnDataChange) OnDataChange(*this, nullptr);
        break;
    case DataEventKind::FieldChange:
        if (OnDataChange) OnDataChange(*this, e.field);
        break;
    default:
        break;
    }
}

}  // namespace db
