/*
 * Creates a hop from HttpFetch<true> for a job and starts it.
 */
#include "engine/net/HttpFetch.h"

namespace engine::net_detail {

void StartTlsFetch(const std::shared_ptr<FetchJob>& job, Url url) {
    std::make_shared<HttpFetch<true>>(job, std::move(url))->Start();
}

}  // namespace engine::net_detail
