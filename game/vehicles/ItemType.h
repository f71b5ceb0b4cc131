/*
 * Names the pickup kinds that decide what ItemController pays out.
 */
#pragma once

enum class ItemType : int { MoneyPack = 0, HealthPack = 1 };
