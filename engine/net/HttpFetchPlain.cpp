/*
 * Creates a hop from HttpFetch<false> for a job and starts it.
 */
#include "engine/net/HttpFetch.h"

namespace engine::net_detail {

void StartPlainFetch(const std::shared_ptr<FetchJob>& job, Url url) {
    std::make_shared<HttpFetch<false>>(job, std::move(url))->Start();
}

}  // namespace engine::net_detail
