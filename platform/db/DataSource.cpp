#include "platform/db/DataSource.h"

#include "platform/db/Query.h"

#include <algorithm>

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
    subs_.emplace_back(id, std::make_shared<const Callback>(std::move(cb)));
    return id;
}

namespace {

template <class Subs>
auto firstFrom(Subs& subs, int id) {
    return std::lower_bound(subs.begin(), subs.end(), id, [](const auto& s, int k) { return s.first < k; });
}

}  // namespace

void DataSource::unsubscribe(int id) {
    auto it = firstFrom(subs_, id);
    if (it != subs_.end() && it->first == id) subs_.erase(it);
}

void DataSource::notify(const DataEvent& e) {
    if (!Enabled) return;
    // A subscriber may unsubscribe (itself or others) or subscribe while being told: those
    // subscribed when the walk began and still subscribed are told, in order, once each.
    const int end = nextId_;
    size_t i = 0;
    while (i < subs_.size() && subs_[i].first < end) {
        const int id = subs_[i].first;
        const std::shared_ptr<const Callback> cb = subs_[i].second;
        if (cb && *cb) (*cb)(e);
        if (i < subs_.size() && subs_[i].first == id) ++i;
        else i = size_t(firstFrom(subs_, id + 1) - subs_.begin());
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
