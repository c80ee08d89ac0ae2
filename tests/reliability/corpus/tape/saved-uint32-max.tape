vantaflux-tape 2
saved user_coin_counts=4294967295
end 1
