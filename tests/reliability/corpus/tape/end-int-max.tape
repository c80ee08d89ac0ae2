vantaflux-tape 1
end 2147483647
