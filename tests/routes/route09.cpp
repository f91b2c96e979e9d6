// route09's routes: links go one way, the last line for a pair giving its
// value (0 none); the search sums the values in whole numbers, never
// recording a sum of 2147483647 or more, and the answer is the straight-line
// distance from the source to the target over that sum, plus the source's
// delay, then the target's.
#include <cmath>

#include "check.hpp"

namespace {

constexpr std::int64_t kUnreached = 2147483647;

std::int32_t whole(const std::string& token) {
    return static_cast<std::int32_t>(std::strtol(token.c_str(), nullptr, 10));
}

std::string printed(const routes::Network& net, std::int64_t sum) {
    const routes::Network::Node& from = net.nodes[net.source];
    const routes::Network::Node& to = net.nodes[net.target];
    // the program refuses a pair whose squares leave the 32-bit range
    const std::int64_t dx = std::int64_t{whole(from.x)} - whole(to.x);
    const std::int64_t dy = std::int64_t{whole(from.y)} - whole(to.y);
    const auto squares = static_cast<std::int32_t>(dx * dx + dy * dy);
    const double d = std::sqrt(static_cast<double>(squares));
    const double q = d / static_cast<double>(static_cast<std::int32_t>(sum));
    return routes::format("%.2f", (q + static_cast<double>(whole(from.delay))) + static_cast<double>(whole(to.delay)));
}

struct Model {
    static constexpr bool kEndsLine = false;

    std::string unreached(const routes::Network& net) const { return printed(net, kUnreached); }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        std::int64_t sum = 0;
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const routes::Network::Link* link = routes::lastLine(net, u, v, false);
            const std::int32_t value = link ? whole(link->value) : 0;
            if (value == 0) {
                why = "no link from " + std::to_string(u) + " to " + std::to_string(v);
                return "";
            }
            sum += value;
            if (sum >= kUnreached || sum < INT32_MIN) {
                why = "the sum at " + std::to_string(v) + ", " + std::to_string(sum) + ", is never stored";
                return "";
            }
        }
        return printed(net, sum);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return routes::main(argc, argv, Model{});
}
