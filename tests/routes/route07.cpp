// route07's routes: links go one way, the last line for a pair giving its
// speed (-1 none); a hop's weight is the length over the speed plus the
// delay of the node left, then plus the delay of the node entered, and a
// weight of exactly -1 is no link either. The source starts at 0 and a
// route's time is the plain sum of its weights.
#include <cmath>

#include "check.hpp"

namespace {

constexpr double kNoTime = -1.0;

// Where both terms are not numbers the sum is the weight, sign and all.
double plusWeight(double time, double weight) {
    return std::isnan(weight) ? weight : time + weight;
}

struct Model {
    static constexpr bool kEndsLine = true;

    std::string unreached(const routes::Network&) const { return "-1.00\n"; }

    std::string answer(const routes::Network& net, const std::vector<std::int32_t>& route, std::string& why) const {
        auto x = [&](std::int32_t i) { return std::strtod(net.nodes[i].x.c_str(), nullptr); };
        auto y = [&](std::int32_t i) { return std::strtod(net.nodes[i].y.c_str(), nullptr); };
        auto delay = [&](std::int32_t i) { return std::strtod(net.nodes[i].delay.c_str(), nullptr); };
        double time = 0.0;
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const std::int32_t u = route[k];
            const std::int32_t v = route[k + 1];
            const routes::Network::Link* link = routes::lastLine(net, u, v, false);
            const double speed = link ? std::strtod(link->value.c_str(), nullptr) : -1.0;
            if (speed == -1.0) {
                why = "no link from " + std::to_string(u) + " to " + std::to_string(v);
                return "";
            }
            const double length = std::sqrt((y(v) - y(u)) * (y(v) - y(u)) + (x(v) - x(u)) * (x(v) - x(u)));
            const double weight = delay(v) + (length / speed + delay(u));
            if (weight == -1.0) {
                why = "the weight from " + std::to_string(u) + " to " + std::to_string(v) + " is -1, no link";
                return "";
            }
            time = plusWeight(time, weight);
            if (time == kNoTime) {
                why = "the time at " + std::to_string(v) + " is -1, which is never stored";
                return "";
            }
        }
        return routes::format("%.2lf\n", time);
    }
};

}  // namespace

int main(int argc, char** argv) {
    return routes::main(argc, argv, Model{});
}
