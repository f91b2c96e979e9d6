// route12's routes: links go one way, the last line for a pair giving its
// time, the length from the 32-bit squared distance over the speed, taken in
// double and rounded to single precision (a time of 0 or -0 is no link).
// The search sums link times only, from 0, in single precision, and never
// records a sum of 2147483648 or more, nor one that is not a number; the
// answer is that sum plus the source's delay, then plus the target's.
#include <cmath>

#include "check.hpp"

namespace {

constexpr float kUnreached = 2147483648.0f;

std::string printed(const routes::Network& net, float sum) {
    const float t = sum + std::strtof(net.nodes[net.source].delay.c_str(), nullptr);
    const float answer = std::strtof(net.nodes[net.target].delay.c_str(), nullptr) + t;
    return routes::format("%.2f", static_cast<double>(answer));
}

struct Model {
    static constexpr bool kEndsLine = false;

    std::string unreached(const routes::Network& net) const { return printed(net, kUnreached); }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        auto whole = [](const std::string& token) { return std::int64_t{std::strtol(token.c_str(), nullptr, 10)}; };
        // the program refuses a linked pair whose squares leave the 32-bit range
        auto linkTime = [&](std::int32_t a, std::int32_t b, float speed) {
            const std::int64_t dx = whole(net.nodes[a].x) - whole(net.nodes[b].x);
            const std::int64_t dy = whole(net.nodes[a].y) - whole(net.nodes[b].y);
            const auto squares = static_cast<std::int32_t>(dx * dx + dy * dy);
            const double length = std::sqrt(static_cast<double>(squares));
            return static_cast<float>(length / static_cast<double>(speed));
        };
        float sum = 0.0f;
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const routes::Network::Link* link = routes::lastLine(net, u, v, false);
            const float time = link ? linkTime(u, v, std::strtof(link->value.c_str(), nullptr)) : 0.0f;
            if (time == 0.0f) {
                why = "no link from " + std::to_string(u) + " to " + std::to_string(v);
                return "";
            }
            sum = time + sum;
            if (!(sum < kUnreached)) {
                why = "the sum at " + std::to_string(v) + ", " + routes::format("%a", static_cast<double>(sum)) +
                      ", is never recorded";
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
